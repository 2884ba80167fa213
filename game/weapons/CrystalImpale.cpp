/*
 * Raises a row of crystals one after another, lets each shrink again and then removes the object.
 * Cast starts a growth tween per crystal, whose end leads through OnGrown and OnShrunk; _spikesUp
 * counts the crystals under way, and Hide runs when it falls to zero.
 */
#include "game/weapons/CrystalImpale.h"

#include "engine/Context.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/TransformTweens.h"
#include "game/weapons/BulletBehaviour.h"

namespace Weapons {

void CrystalImpale::Cast() {
    Engine::Context& ctx = Ctx();
    const Engine::Handle<CrystalImpale> self(this);
    for (std::size_t i = 0; i < crystals.size(); ++i) {
        Engine::GameObject* crystal = crystals[i].Get();
        if (!crystal) continue;
        if (BulletBehaviour* spike = BulletBehaviour::GetBehaviour(*crystal))
            spike->damage = damage;
        else
            ctx.log.Warning("CrystalImpale on {0}: the crystal {1} has no spike to hurt with",
                            GetGameObject().Name(), crystal->Name());
        ++_spikesUp;
        const Engine::Handle<Engine::GameObject> h(crystal);
        // The delay follows the slot, not the number of live crystals, so an empty slot leaves a
        // gap in the rhythm.
        Engine::DOScale(crystal->GetTransform(), Engine::Vector3::One(), GrowSeconds)
            .SetDelay(static_cast<float>(i + 1) * GrowDelayStep)
            .OnStart([h] {
                Engine::GameObject* c = h.Get();
                if (!c) return;
                // The burst under the spike's model: checked, a spike may be authored without one.
                Engine::Transform* model = c->GetTransform().GetChild(0);
                Engine::Transform* burst = model ? model->GetChild(0) : nullptr;
                if (!burst) return;
                // Detached before it is scaled, so that the crystal's growing and shrinking no
                // longer affect its size.
                burst->SetParent(nullptr, true);
                burst->SetLocalScale(Engine::Vector3::One());
                burst->SetPosition(burst->Position() + Engine::Vector3::Up() * BurstLift);
                burst->GetGameObject().SetActive(true);
            })
            .OnComplete([self, h] {
                CrystalImpale* impale = self.Get();
                Engine::GameObject* c = h.Get();
                if (impale && c) impale->OnGrown(*c);
            });
    }
    // With no live crystal no tween will ever call OnShrunk, so the object is removed from here,
    // with a delay of 0.
    if (_spikesUp == 0) Hide();
}

void CrystalImpale::OnGrown(Engine::GameObject& crystal) {
    // The capsule goes once the spike is full size, so it is absent during the wait and the
    // shrinking.
    if (auto* capsule = crystal.GetComponentInChildren<Engine::CapsuleCollider>(true)) Ctx().Destroy(capsule);
    const Engine::Handle<CrystalImpale> self(this);
    Engine::DOScale(crystal.GetTransform(), Engine::Vector3::Zero(), ShrinkSeconds)
        .SetDelay(ShrinkDelay)
        .OnComplete([self] {
            if (CrystalImpale* impale = self.Get()) impale->OnShrunk();
        });
}

void CrystalImpale::OnShrunk() {
    if (--_spikesUp <= 0) Hide();
}

void CrystalImpale::Hide() {
    if (_hiding) return;
    _hiding = true;
    float at = 0.0f;
    for (std::size_t i = 0; i < crystals.size(); ++i) {
        Engine::GameObject* crystal = crystals[i].Get();
        if (!crystal) continue;
        // Each crystal waits for the one before it to finish. If the step were 0.1 and
        // ShrinkSeconds 0.5, two crystals would start at 0.1 and 0.8, and the object would go at
        // 1.3.
        at += static_cast<float>(i + 1) * GrowDelayStep;
        Engine::DOScale(crystal->GetTransform(), Engine::Vector3::Zero(), ShrinkSeconds).SetDelay(at);
        at += ShrinkSeconds;
    }
    Ctx().Destroy(&GetGameObject(), at);
}

} // namespace Weapons
