#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/FlatMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/events/EventList.h"
#include "game/characters/Guid.h"

#include <functional>
#include <map>
#include <string_view>

namespace Engine {
class GameObject;
}
namespace AreaSpawner {
class CharacterSpawner;
}

namespace CharactersLogic {

class TotemControlller;

class CharacterController;

// The roster of one level scene: every character by Guid, the characters still to be dealt with,
// the player's lives in the level, the win and lose decisions, and the damage tick. It is the hub of
// the level's event lists OnStart, OnWin, OnLose and OnApplyDamage.
//
// Waiting (created) → running (StartMovement) → won (OnWin) or lost (OnLose). A level ends once:
// after a win a late arrival at the chest costs nothing and raises nothing, and a lost level is
// never won. While running, LateUpdate does the win check and then the damage tick.
class CharactersBase : public Engine::Component {
public:
    static inline Engine::Handle<CharactersBase> Instance;

    // The lives the player starts a level with.
    static constexpr int StartLives = 3;

    Engine::Handle<AreaSpawner::CharacterSpawner> spawner;
    // The point the characters walk to (the totem's position).
    Engine::Handle<Engine::Transform> target;
    // Characters not yet killed; starts at the level's spawn count.
    int counter = 0;
    Engine::EventList<> OnStart;
    Engine::EventList<> OnWin;
    Engine::EventList<> OnApplyDamage;
    Engine::EventList<> OnLose;
    float minSpeed = 5.0f; // carried, not read
    float maxSpeed = 8.0f; // carried, not read
    // The main camera's culling mask in the level.
    Engine::LayerMask cameraLayers = Engine::LayerMask::Everything();
    // Period of the damage tick in seconds.
    float applyDamageTimer = 0.025f;
    bool losed = false;
    bool slowDown = false; // carried, not read
    // Every character placed in this level by Guid, filled by the spawner; entries are never removed.
    // A flat table sorted by Guid: the target manager walks all of it every frame, and a contiguous
    // walk is several times cheaper than a tree's; placing a character costs a move of the entries
    // after it, once per character per level.
    Engine::FlatMap<CharactersLogic::Guid, Engine::Handle<CharacterController>> Characters;
    // When set, OnLose keeps its listeners after firing.
    bool isInTest = false;
    int startCount = 0;
    // Knocks one block off the level's totem; called once per life lost. Empty until the level has
    // a totem, when a life lost knocks nothing off.
    std::function<void()> destroyTotemBlock;
    // The level's chest, found when the roster is created (empty in a level without one).
    Engine::Handle<TotemControlller> totemControlller;

    bool start() const { return _start; }
    // The level was won (OnWin raised); a won level is never lost.
    bool Won() const { return _won; }
    int Lives() const { return _lives; }
    void SetLives(int value) { _lives = value; }

    // Starts running and removes every listener of OnStart.
    void StartMovement();
    // A character (its scene object is `source`) reached the totem: clamp(damage, 0, 3) lives and
    // totem blocks go; at 0 lives or below the level is lost (once).
    void Lose(Engine::GameObject* source, int damage);
    // The live character whose scene object bears `otherName` (a Guid's text); false, with a
    // warning, for any other name or a character already destroyed.
    bool TryGetCharacter(std::string_view otherName, CharacterController*& character) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Defined with the class body in the source: the fields name types this header only declares.
    static void Fields(Engine::FieldTable<CharactersBase>& t);

private:
    void SetupSceneView();
    void AddOutcomeListeners();

    bool _start = false;
    bool _won = false;
    int _lives = StartLives;
    // Time left to the next tick; negative: the first tick fires in the first frame of running.
    float _applyDamageTimer = -1.0f;
};

} // namespace CharactersLogic
