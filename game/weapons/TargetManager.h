#pragma once

#include "engine/core/Component.h"
#include "engine/core/FlatMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "game/characters/Guid.h"
#include "game/weapons/CharacterPoisonCheck.h"
#include "game/weapons/TargetPointTree.h"
#include "game/weapons/TargetingType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace CharactersLogic {
class CharacterController;
class CharactersBase;
} // namespace CharactersLogic

namespace Weapons {

class WeaponBehaviour;
class LiteralTargetSelection;

// The one component of a level scene that hands characters to weapons. Every frame while the level
// runs it collects the candidates (live, active, tagged "Character", on the ground, not reserved) and
// visits the registered weapons in registration order; each weapon without targets gets a set chosen
// by its mode from the candidates left (without the poisoned ones for DoNotAttackPoisoned weapons):
//
// - Closest: the nearest, no range bound. Further: the farthest within 2 × radius, or the first
//   candidate when none is within it. Both hand the result over even when it is empty.
// - Random: one drawn among those within radius. MultipleRandom: targetCount drawn without
//   replacement among those within radius, in draw order. MultipleClosest: the targetCount nearest,
//   in random order. Nothing is handed over when these find nobody.
//
// A character handed over is reserved: later weapons are not offered it until RemoveTarget releases
// it (the weapon fired at it or lost it). Random draws are uniform integers in [0, n) from the
// context's random generator, so a seeded run hands out the same targets every time.
//
// Distances, "within" (inclusive) and ties (lower candidate index wins) follow TargetPointTree.
//
// Cost: nothing while every weapon holds targets. Otherwise one pass over the roster, then one tree
// over the frame's candidates (rebuilt only when their positions changed) shared by every weapon of
// the frame, characters reserved during the frame hidden by a mask instead of a rebuild; below a
// measured size a plain scan per weapon is cheaper and is used instead. The answers are the same
// either way, and the same as rebuilding a tree per weapon from the shrinking candidate list
// (LiteralTargetSelection, kept as the reference). Working storage is kept across frames.
//
// Weapons whose scene object is destroyed are dropped from the registry at the next frame, and the
// characters they held reserved are released with them.
class TargetManager : public Engine::Component {
public:
    static inline Engine::Handle<TargetManager> Instance;

    // Queries below this many candidates always scan (see UseTree for the measured cost model).
    static constexpr std::size_t MinTreeCandidates = 64;
    // From this many characters the candidate filter fetches further ahead, each mover and each
    // whole tag as well (see CollectCandidates): 4,096 characters' records no longer fit a core's
    // caches.
    static constexpr std::size_t LargeCrowd = 4096;

    // Answers "is this character poisoned" for DoNotAttackPoisoned weapons; asked at most once per
    // candidate per frame.
    std::function<bool(const CharactersLogic::CharacterController&)> isPoisoned = &CharacterIsPoisoned;
    // How the frame's queries run. Every mode hands out the same targets under the same draws.
    enum class Selection {
        Auto,       // the shared tree or scans, whichever UseTree finds cheaper
        SharedTree, // always the shared tree
        Scan,       // always scans
        Literal,    // LiteralTargetSelection: a fresh candidate copy and tree per untargeted weapon
    };
    Selection selection = Selection::Auto;

    // A weapon registers once; registering it again is refused with an error.
    void RegisterWeapon(WeaponBehaviour& weaponBehaviour, TargetingType type);
    // No effect when the weapon is not registered.
    void UnregisterWeapon(WeaponBehaviour& weaponBehaviour);
    // Releases a reserved character; no effect when it is not reserved.
    void RemoveTarget(const CharactersLogic::Guid& id);
    bool IsReserved(const CharactersLogic::Guid& id) const { return _targeted.contains(id); }
    std::size_t ReservedCount() const { return _targeted.size(); }
    std::size_t RegisteredCount() const { return _registeredWeapons.size(); }
    bool IsRegistered(const WeaponBehaviour& weaponBehaviour) const;

    // Whether a frame with `candidates` candidates and `queries` untargeted weapons queries the
    // shared tree (built once for the frame unless `indexCurrent`: the crowd has not moved since
    // the last build) rather than scanning the candidates once per weapon.
    static bool UseTree(std::size_t candidates, std::size_t queries, bool indexCurrent);
    // Whether the last frame that handed out targets queried the shared tree (else it scanned).
    bool LastFrameUsedTree() const { return _lastFrameUsedTree; }

    TargetManager();
    ~TargetManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class LiteralTargetSelection;

    struct Reservation {
        Engine::Handle<CharactersLogic::CharacterController> character;
        Engine::Handle<WeaponBehaviour> holder;
    };
    struct Registered {
        Engine::Handle<WeaponBehaviour> weapon;
        TargetingType type;
    };

    CharactersLogic::CharactersBase* Roster();
    // The candidate filter without the reservation test.
    static bool MayBeAttacked(const CharactersLogic::CharacterController* character);
    void DropDestroyedWeapons();
    void Reserve(CharactersLogic::CharacterController& character, WeaponBehaviour& holder);
    void SharedTreeFrame(CharactersLogic::CharactersBase& roster);
    void CollectCandidates(CharactersLogic::CharactersBase& roster);
    void LearnPoison();
    std::uint32_t FirstAvailable(std::uint8_t bits) const;

    // The draws, shared by both selections. A uniform index into the remaining elements per draw.
    template <class T>
    static bool DrawSingle(Engine::Random& random, std::span<const T> from, std::vector<T>& out);
    template <class T>
    static bool DrawMultiple(Engine::Random& random, std::vector<T>& pool, int count, std::vector<T>& out);

    Engine::Handle<CharactersLogic::CharactersBase> _charactersBase;
    // Reserved characters by Guid: a handful at a time (weapons x their target counts), looked up for
    // every candidate each frame; a flat table keeps the frame free of allocations.
    Engine::FlatMap<CharactersLogic::Guid, Reservation> _targeted;
    // In registration order; entries unregistered while the weapons are visited are emptied and
    // removed after the visit.
    std::vector<Registered> _registeredWeapons;
    bool _visiting = false;
    bool _compactRegistry = false;

    // The frame's working storage, kept across frames. Candidates are the characters that may be
    // attacked, reserved or not; _mask hides the reserved (Reserved) and, for poison-shy weapons,
    // the poisoned (Poisoned).
    static constexpr std::uint8_t Reserved = 1;
    static constexpr std::uint8_t Poisoned = 2;
    std::vector<CharactersLogic::CharacterController*> _candidates;
    // The roster's live characters, resolved from their handles before the filter reads them.
    std::vector<CharactersLogic::CharacterController*> _resolved;
    std::vector<Engine::Vector3> _positions;
    std::vector<std::uint8_t> _mask;
    std::size_t _available = 0;
    std::size_t _availableUnpoisoned = 0;
    bool _poisonKnown = false;
    bool _lastFrameUsedTree = false;
    std::vector<std::uint32_t> _found;
    std::vector<std::uint32_t> _picked;
    std::vector<CharactersLogic::CharacterController*> _handout;
    TargetPointTree _tree;
    std::unique_ptr<LiteralTargetSelection> _literal;
};

// False (the "no result" of an empty input) when `from` is empty; otherwise one uniformly drawn element.
template <class T>
bool TargetManager::DrawSingle(Engine::Random& random, std::span<const T> from, std::vector<T>& out) {
    out.clear();
    if (from.empty()) return false;
    out.push_back(from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))]);
    return true;
}

// False when `pool` is empty; otherwise clamp(count, 0, pool size) elements drawn without
// replacement, in draw order: each draw a uniform index into the remaining elements, which keep
// their order. Consumes `pool`.
template <class T>
bool TargetManager::DrawMultiple(Engine::Random& random, std::vector<T>& pool, int count,
                                 std::vector<T>& out) {
    out.clear();
    if (pool.empty()) return false;
    const int draws = std::clamp(count, 0, static_cast<int>(pool.size()));
    for (int d = 0; d < draws; ++d) {
        const auto at = static_cast<std::ptrdiff_t>(random.Range(0, static_cast<int>(pool.size())));
        out.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    return true;
}

} // namespace Weapons
