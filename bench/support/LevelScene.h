#pragma once

#include "engine/Context.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Haptics;
class SoundEngine;
class ZorvikSdk;
} // namespace Platform

// What LevelScene plays.
struct LevelSceneOptions {
    // The crowd: 0 keeps the level's own spawn counts; otherwise every spawn unit is scaled so the
    // crowd totals this many (in a copy of the content).
    int characters = 0;
    // The double-crowd switch of the cheat panel (doubles every spawn unit at spawn).
    bool doubleCrowd = false;
    // Scales the scene's floor plan (x and z of every position, box, spawn outline and rail path) by
    // this factor, in a copy of the content: with the crowd grown by the square, the crowd keeps the
    // shipped density instead of piling up in the spawn areas.
    float widen = 1.0f;
    std::uint64_t seed = 7;
    // Mounted on the stands in stand order: the first weapon of this list that a stand carries and
    // that is not mounted yet.
    std::vector<std::string> weapons{"knife", "cannon", "minigun", "balista", "rocket", "bomber"};
    int upgradeLevel = 3; // internal level 0..6
};

// A real level scene played headless from the shipped start scene, the way a run of the game does:
// the platform stand-ins, the ads SDK start, the start scene, the largest shipped crowd (the hard
// catalogue's tenth level, "scenes/levels/ducks") with the cheat panel's weapon count set to three,
// three weapons mounted on the three stands, and the level started; Ready() once the crowd walks.
//
// Step() runs one frame and splits its cost: a probe component created just before each frame
// (so it is the last one visited) marks the end of the fixed-update and update passes, and systems
// added after the engine's own mark the end of the physics step and of the navigation update. So
// physics = the physics steps alone, navigation = the crowd update alone, rest = everything else
// (the game's components, frame tasks, tweens, animators, particles, the interface, the damage tick).
class LevelScene {
public:
    explicit LevelScene(const LevelSceneOptions& options);
    ~LevelScene();
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    bool Ready() const { return error.empty(); }
    const std::string& Error() const { return error; }
    Engine::Context& Context() { return *context; }

    void Step();
    // The last Step's parts, in seconds.
    double FrameSeconds() const { return frame; }
    double PhysicsSeconds() const { return physics; }
    double NavigationSeconds() const { return navigation; }

    int Characters() const;
    int Alive() const;
    int Agents() const;
    bool Running() const;

    // The content folder a crowd of `characters` and a floor plan widened by `widen` play from
    // (the shipped one when nothing changes); written under the temporary folder.
    static std::string ContentFor(int characters, float widen, std::string& error);

private:
    using Clock = std::chrono::steady_clock;
    void Fail(std::string message) {
        if (error.empty()) error = std::move(message);
    }
    bool StepUntil(int maxFrames, const char* what, bool (LevelScene::*done)() const);
    bool LevelUp() const;
    bool Mounted() const;
    void MountWeapons(const LevelSceneOptions& options);

    std::string error;
    std::unique_ptr<Engine::Context> context;
    std::unique_ptr<Platform::ZorvikSdk> sdk;
    std::unique_ptr<Platform::SoundEngine> sound;
    std::unique_ptr<Platform::Haptics> haptics;
    Engine::GameObject* probe = nullptr;
    Clock::time_point fixedPassEnd, updatePassEnd;
    double frame = 0, physics = 0, navigation = 0;
};
