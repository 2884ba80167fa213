#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetLoader.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneEvents.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/events/EventList.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/random/ShuffleRandom.h"
#include "engine/render/ParticleSystems.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Where an engine system runs in a frame (see Component for the whole order).
enum class FramePhase {
    BeginFrame,  // before the start pass: input is sampled
    FixedStep,   // in every fixed step, after the FixedUpdate pass: the physics step
    AfterUpdate, // after the Update pass, before frame tasks: navigation
    AfterTasks,  // after frame tasks, before LateUpdate: tweens, animators, particles
    Render,      // after LateUpdate: drawing (desktop only)
    EndFrame,    // after end-of-frame tasks, before the deferred destruction
};

struct ContextSettings {
    // Seeds both random generators; none: seeded from the clock.
    std::optional<std::uint64_t> seed;
    // The frame duration of Step() without an argument (headless runs and tests).
    double frameSeconds = 1.0 / 60.0;
    LogLevel logLevel = LogLevel::Info;
    // The content folder (project.json, templates/, scenes/, materials/, data/, sound/, settings/).
    std::string contentDir = CHESTGUARD_CONTENT_DIR;
};

// The engine's services for one run: the executable builds one, and each test builds its own.
// Nothing of the engine is global; everything hangs off this object. Destroying it destroys every
// scene object first (with their OnDestroy), then the services.
class Context {
public:
    explicit Context(ContextSettings settings = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Log log;
    Time time;
    Random random;
    ShuffleRandom shuffleRandom;
    Application app;
    Layers layers;
    // Services the executable provides (platform stand-ins); see Services.
    Services services;
    // The player's saved progress. In memory unless the executable opens the file store; a clean exit
    // saves it.
    std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>(&log);
    ObjectRegistry registry;
    TaskScheduler tasks;
    World world;
    // Rigid bodies, colliders, triggers and physics queries; stepped in every fixed step.
    PhysicsWorld physics{log};
    // The pointer, touch and keyboard state (sampled at the beginning of every frame), and the
    // interface event system that dispatches it to the canvases before Update.
    Input input;
    EventSystem eventSystem{input};
    // Presentation models: scene-wide fog and ambient light, animators, particle effects, scene loads.
    RenderSettings renderSettings;
    AnimationSystem animation;
    ParticleSystems particles;
    SceneEvents sceneEvents;
    // Content: the component and data-asset types content may name, the content folder's files, and
    // the asynchronous asset loader over them (advanced at the beginning of every frame).
    TypeRegistry types;
    ContentDatabase content{types, layers};
    AssetLoader assets{content, world, log, sceneEvents};
    // Tweens and delayed calls, advanced after frame tasks.
    TweenManager tweens{log};
    // The navigation mesh and the crowd of agents walking on it, updated after Update.
    NavigationWorld navigation;

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
        return world.CreateGameObject(std::move(name), parent);
    }
    void Destroy(Object* object) { world.Destroy(object); }
    void Destroy(Object* object, float delaySeconds) { world.Destroy(object, delaySeconds); }

    // Runs one frame of the given real duration.
    void Step(double realSeconds);
    // Runs one frame of the settings' fixed duration.
    void Step() { Step(settings.frameSeconds); }
    void RunFrames(int frames);
    // Steps frames until the predicate holds (checked before each frame and after the last) or
    // maxFrames have run. Returns whether the predicate held.
    bool UpdateUntil(int maxFrames, const std::function<bool()>& predicate);

    // Registers an engine system's work at a phase of every frame; systems of one phase run in the
    // order they were added.
    void AddSystem(FramePhase phase, std::function<void()> work);

    // Invoked when the context goes, after every object has been destroyed: state kept outside the
    // context (the game's static lists and instances) lets go of it here.
    EventList<> OnShutdown;

    std::uint64_t Seed() const { return seed; }
    const ContextSettings& Settings() const { return settings; }

private:
    void RunPhase(FramePhase phase);

    ContextSettings settings;
    std::uint64_t seed;
    std::vector<std::function<void()>> systems[6];
};

} // namespace Engine
