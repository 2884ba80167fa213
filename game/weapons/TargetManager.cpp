#include "game/weapons/TargetManager.h"

#include "engine/Context.h"
#include "engine/random/Random.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

void TargetManager::Awake() {
    Instance = this;
    _charactersBase = CharactersLogic::CharactersBase::Instance;
}

void TargetManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void TargetManager::RegisterWeapon(WeaponBehaviour& weaponBehaviour, TargetingType type) {
    for (auto& [w, t] : _registeredWeapons)
        if (w.Get() == &weaponBehaviour) {
            Ctx().log.Error("TargetManager: weapon {0} is registered already", weaponBehaviour.GetGameObject().Name());
            return;
        }
    _registeredWeapons.emplace_back(&weaponBehaviour, type);
}

void TargetManager::UnregisterWeapon(WeaponBehaviour& weaponBehaviour) {
    std::erase_if(_registeredWeapons, [&](auto& e) { return e.first.Get() == &weaponBehaviour; });
}

void TargetManager::RemoveTarget(const CharactersLogic::Guid& id) { _targeted.erase(id); }

void TargetManager::Update() {
    // Placeholder selection (plain scans); replaced by the k-d tree version.
    CharactersLogic::CharactersBase* roster = _charactersBase ? _charactersBase.Get() : CharactersLogic::CharactersBase::Instance.Get();
    if (!roster || !roster->start()) return;
    std::vector<CharacterController*> candidates;
    for (auto& [id, h] : roster->Characters) {
        CharacterController* c = h.Get();
        if (c && !_targeted.contains(id) && c->active && c->GetGameObject().CompareTag("Character") && c->IsOnGround())
            candidates.push_back(c);
    }
    if (candidates.empty()) return;
    for (auto& [wh, type] : _registeredWeapons) {
        WeaponBehaviour* w = wh.Get();
        if (!w || w->IsTargeted()) continue;
        const Engine::Vector3 from = w->GetTransform().Position();
        CharacterController* best = nullptr;
        float bestD = 0;
        for (CharacterController* c : candidates) {
            float d = Engine::Vector3::SqrDistance(c->GetTransform().Position(), from);
            if (!best || d < bestD) best = c, bestD = d;
        }
        if (!best) continue;
        if (type != TargetingType::Closest && bestD > w->Radius() * w->Radius()) continue;
        _targeted[best->Guid] = best;
        std::erase(candidates, best);
        CharacterController* one[] = {best};
        w->SetTarget(one);
    }
}

} // namespace Weapons
