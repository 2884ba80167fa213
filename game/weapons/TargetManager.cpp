#include "game/weapons/TargetManager.h"

#include "engine/Context.h"
#include "engine/core/Prefetch.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/LiteralTargetSelection.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Weapons {

using CharactersLogic::CharacterController;
using Method = TargetPointTree::Method;

TargetManager::TargetManager() = default;
TargetManager::~TargetManager() = default;

void TargetManager::Awake() {
    Instance = this;
    _charactersBase = CharactersLogic::CharactersBase::Instance;
}

void TargetManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

CharactersLogic::CharactersBase* TargetManager::Roster() {
    // A roster created after the manager is taken on first use.
    if (!_charactersBase) _charactersBase = CharactersLogic::CharactersBase::Instance;
    return _charactersBase.Get();
}

bool TargetManager::IsRegistered(const WeaponBehaviour& weaponBehaviour) const {
    return std::any_of(_registeredWeapons.begin(), _registeredWeapons.end(),
                       [&](const Registered& r) { return r.weapon.Get() == &weaponBehaviour; });
}

void TargetManager::RegisterWeapon(WeaponBehaviour& weaponBehaviour, TargetingType type) {
    if (IsRegistered(weaponBehaviour)) {
        Ctx().log.Error("TargetManager: weapon {0} is registered already",
                        weaponBehaviour.GetGameObject().Name());
        return;
    }
    _registeredWeapons.push_back({&weaponBehaviour, type});
}

void TargetManager::UnregisterWeapon(WeaponBehaviour& weaponBehaviour) {
    for (Registered& r : _registeredWeapons) {
        if (r.weapon.Get() == &weaponBehaviour) {
            r.weapon.Reset();
            _compactRegistry = true;
        }
    }
    if (!_visiting && _compactRegistry) {
        std::erase_if(_registeredWeapons, [](const Registered& r) { return !r.weapon; });
        _compactRegistry = false;
    }
}

void TargetManager::RemoveTarget(const CharactersLogic::Guid& id) {
    _targeted.erase(id);
}

void TargetManager::Reserve(CharacterController& character, WeaponBehaviour& holder) {
    _targeted[character.Guid] = {&character, &holder};
}

bool TargetManager::MayBeAttacked(const CharacterController* c) {
    return c && !c->IsDestroyed() && c->active && c->GetGameObject().CompareTag("Character") &&
           c->IsOnGround();
}

void TargetManager::DropDestroyedWeapons() {
    bool dropped = _compactRegistry;
    for (Registered& r : _registeredWeapons) {
        if (r.weapon && !r.weapon.IsAlive()) {
            const Engine::Handle<WeaponBehaviour> gone = r.weapon;
            erase_if(_targeted, [&](const auto& entry) { return entry.second.holder == gone; });
            r.weapon.Reset();
            dropped = true;
        }
    }
    if (dropped) std::erase_if(_registeredWeapons, [](const Registered& r) { return !r.weapon; });
    _compactRegistry = false;
}

bool TargetManager::UseTree(std::size_t candidates, std::size_t queries, bool indexCurrent) {
    // Measured on a release build (bench/TargetManagerBench.cpp: TreeBuild, Nearest): a scan costs
    // about 2.2 ns per candidate per query; a build about 10 × log2(n) ns per candidate; a tree
    // query about 250 + 25 × log2(n) ns. With a walking crowd (a build every frame) the scan wins up
    // to about 27 queries at 1000 candidates and 60 at 10000; a stationary crowd keeps its tree
    // and the tree wins from a few hundred candidates on.
    if (candidates < MinTreeCandidates) return false;
    const double n = static_cast<double>(candidates);
    const double q = static_cast<double>(queries);
    const double depth = std::log2(n);
    const double scan = q * n * 2.2;
    const double tree = (indexCurrent ? 0.0 : n * 10.0 * depth) + q * (250.0 + 25.0 * depth);
    return tree < scan;
}

void TargetManager::Update() {
    CharactersLogic::CharactersBase* roster = Roster();
    if (!roster || !roster->start()) return;
    DropDestroyedWeapons();
    _visiting = true;
    if (selection == Selection::Literal) {
        if (!_literal) _literal = std::make_unique<LiteralTargetSelection>();
        _literal->Run(*this, *roster);
    } else {
        SharedTreeFrame(*roster);
    }
    _visiting = false;
    if (_compactRegistry) {
        std::erase_if(_registeredWeapons, [](const Registered& r) { return !r.weapon; });
        _compactRegistry = false;
    }
}

void TargetManager::CollectCandidates(CharactersLogic::CharactersBase& roster) {
    _candidates.clear();
    _positions.clear();
    _mask.clear();
    _available = 0;
    _poisonKnown = false;
    // The filter reads several objects of every character, and at crowd sizes they are far apart in
    // memory: the handles are resolved in one pass first (their registry records fetched ahead),
    // then the filter fetches in steps ahead of itself, each step once what leads to it has arrived:
    // a character a few places ahead; then its scene object's tag, its transform's pose and its
    // mover's registry record; in a crowd too large for the caches, the mover itself as well (and
    // the whole of each tag). Their loads overlap instead of queueing. Each prefetch names the
    // fields the filter reads, which lie past the first cache line of every object. The mover is
    // looked up through its record, so that record must have arrived: 4 steps after fetching it,
    // the lookup does not wait (2 steps after, it did). Measured at 10,000 characters the mover step
    // saves a level frame 0.3 ms and the whole tags 0.1 ms; at 1,000, where the crowd stays cached,
    // they only add work (the filter took 30 % longer), so they start at LargeCrowd. In a large crowd
    // the steps reach further (20, 12 and 6 places ahead instead of 12, 8 and 4): the rest of the
    // 10,000-character frame took 0.12 to 0.26 ms less in three interleaved series (28 and 24 ahead
    // fell between).
    _resolved.clear();
    constexpr std::ptrdiff_t FarAhead = 16;
    const auto first = roster.Characters.begin();
    const auto total = static_cast<std::ptrdiff_t>(roster.Characters.size());
    for (std::ptrdiff_t i = 0; i < total; ++i) {
        if (i + FarAhead < total) first[i + FarAhead].second.Prefetch();
        if (CharacterController* c = first[i].second.Get()) _resolved.push_back(c);
    }
    const std::size_t count = _resolved.size();
    const bool large = count >= LargeCrowd;
    constexpr std::size_t MoverAhead = 6; // a large crowd's only
    const std::size_t Ahead = large ? 20 : 8, NearAhead = large ? 12 : 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const CharacterController* next = _resolved[i + Ahead];
            next->PrefetchFlags();
            // Guid, agent and active, which lead the controller's fields.
            Engine::Prefetch(&next->Guid,
                             static_cast<std::size_t>(reinterpret_cast<const char*>(&next->active + 1) -
                                                      reinterpret_cast<const char*>(&next->Guid)));
        }
        if (i + NearAhead < count) {
            const CharacterController* next = _resolved[i + NearAhead];
            // Its tag's length and characters (a second line at times: only where fetching pays).
            const std::string& tag = next->GetGameObject().Tag();
            Engine::Prefetch(&tag, large ? sizeof(tag) : 1);
            next->GetTransform().PrefetchPose();
            next->agent.Prefetch();
        }
        if (large && i + MoverAhead < count)
            if (const Engine::NavMeshAgent* mover = _resolved[i + MoverAhead]->agent.Get())
                mover->PrefetchStanding();
        CharacterController* c = _resolved[i];
        if (!MayBeAttacked(c)) continue;
        const bool reserved = !_targeted.empty() && _targeted.contains(c->Guid);
        _candidates.push_back(c);
        _positions.push_back(c->GetTransform().Position());
        _mask.push_back(reserved ? Reserved : 0);
        if (!reserved) ++_available;
    }
}

void TargetManager::LearnPoison() {
    if (_poisonKnown) return;
    _poisonKnown = true;
    _availableUnpoisoned = 0;
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
        if (isPoisoned && isPoisoned(*_candidates[i])) _mask[i] |= Poisoned;
        if (_mask[i] == 0) ++_availableUnpoisoned;
    }
}

std::uint32_t TargetManager::FirstAvailable(std::uint8_t bits) const {
    for (std::uint32_t i = 0; i < _mask.size(); ++i)
        if ((_mask[i] & bits) == 0) return i;
    return 0;
}

void TargetManager::SharedTreeFrame(CharactersLogic::CharactersBase& roster) {
    std::size_t untargeted = 0;
    for (const Registered& r : _registeredWeapons)
        if (WeaponBehaviour* w = r.weapon.Get(); w && !w->IsTargeted()) ++untargeted;
    // With every weapon holding targets the frame hands out nothing: skip the roster pass.
    if (untargeted == 0) return;

    CollectCandidates(roster);
    if (_available == 0) return;
    // The positions change as the crowd walks; a stationary crowd keeps its tree.
    _tree.Build(_positions, false);
    const bool tree =
        selection == Selection::SharedTree ||
        (selection == Selection::Auto && UseTree(_candidates.size(), untargeted, _tree.IndexCurrent()));
    if (tree) _tree.EnsureIndex();
    _lastFrameUsedTree = tree;
    const Method method = tree ? Method::Tree : Method::Scan;

    // By index: a hand-over may register weapons, which then wait for the next frame's visit.
    const std::size_t registered = _registeredWeapons.size();
    for (std::size_t wi = 0; wi < registered; ++wi) {
        const Registered entry = _registeredWeapons[wi];
        WeaponBehaviour* w = entry.weapon.Get();
        if (!w || w->IsDestroyed() || w->IsTargeted()) continue;
        const bool poisonShy = w->DoNotAttackPoisoned;
        if (poisonShy) LearnPoison();
        const TargetPointTree::Exclusion ex{
            _mask, static_cast<std::uint8_t>(poisonShy ? Reserved | Poisoned : Reserved)};
        const std::size_t available = poisonShy ? _availableUnpoisoned : _available;
        const Engine::Vector3 from = w->GetTransform().Position();
        const TargetingType type = entry.type;

        _found.clear();
        bool handOver = false;
        if (available == 0) {
            // The weapon's candidate list is empty: the index mapping gives an empty result.
            handOver = type == TargetingType::Closest || type == TargetingType::Further;
        } else {
            switch (type) {
            case TargetingType::Closest:
                if (auto i = _tree.Nearest(from, ex, method)) _found.push_back(*i);
                handOver = true;
                break;
            case TargetingType::Further: {
                auto i = _tree.FarthestWithin(from, 2.0f * w->Radius(), ex, method);
                _found.push_back(i ? *i : FirstAvailable(ex.bits));
                handOver = true;
                break;
            }
            case TargetingType::Random:
                _tree.WithinRadius(from, w->Radius(), ex, method, _picked);
                handOver = DrawSingle<std::uint32_t>(Ctx().random, _picked, _found);
                break;
            case TargetingType::MultipleRandom:
                _tree.WithinRadius(from, w->Radius(), ex, method, _picked);
                handOver = DrawMultiple(Ctx().random, _picked, w->TargetCount(), _found);
                break;
            case TargetingType::MultipleClosest:
                _tree.KNearest(from, w->TargetCount(), ex, method, _picked);
                handOver = DrawMultiple(Ctx().random, _picked, w->TargetCount(), _found);
                break;
            }
        }
        if (!handOver) continue;

        // Index mapping: the queries never repeat an index; a character listed twice in the roster
        // is still handed over once.
        _handout.clear();
        for (std::uint32_t i : _found) {
            CharacterController* c = _candidates[i];
            if (std::find(_handout.begin(), _handout.end(), c) != _handout.end()) continue;
            if (!_targeted.contains(c->Guid)) {
                Reserve(*c, *w);
                if (_mask[i] == 0 && _poisonKnown) --_availableUnpoisoned;
                if ((_mask[i] & Reserved) == 0) --_available;
                _mask[i] |= Reserved;
            }
            _handout.push_back(c);
        }
        w->SetTarget(_handout);
    }
}

} // namespace Weapons
