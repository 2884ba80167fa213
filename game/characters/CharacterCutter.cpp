/*
 * Splits a character in two when a blade hits it. Cut drives the effect in one call: it swaps the
 * visible meshes, starts the grey fade, retunes the agent that carries the legs and last throws
 * the top part as a free body. The character is looked up among the parents in Awake, and the
 * steps that need it are skipped when it is gone. The fade and the shrink run on afterwards as
 * tweens.
 */
#include "game/characters/CharacterCutter.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/characters/MaterialSyncBase.h"
#include "platform/haptics/Haptics.h"

namespace CharactersLogic {

void CharacterCutter::Awake() {
    // Without a copy of its own, the fade of one cut would recolour every character sharing the
    // material.
    if (colored) colored = Engine::Material::Instantiate(*colored);
    _character = GetGameObject().GetComponentInParent<CharacterController>();
}

void CharacterCutter::Cut(Engine::Vector3 cutterPos) {
    CharacterController* character = _character.Get();
    if (character)
        if (MaterialControl::MaterialSyncBase* looks = character->materialSync.Get())
            looks->ImmediateHideTopMesh();
    if (Engine::Rigidbody* top = topMesh.Get()) {
        const int n = top->GetTransform().ChildCount();
        if (n > 0) {
            const int pick = n == 1 ? 0 : Ctx().random.Range(0, n - 1);
            top->GetTransform().GetChild(pick)->GetGameObject().SetActive(true);
        }
    }
    GreyCut();
    if (character) {
        if (Engine::NavMeshAgent* agent = character->agent.Get()) {
            agent->speed = LegsSpeed;
            agent->radius = LegsRadius;
        }
    }
    // The piece shown above is a child of the top part, so it flies off with it.
    ThrowTop(cutterPos);
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
}

void CharacterCutter::GreyCut() {
    if (!colored) return;
    colored->SetFloat("_Max", 0.1f);
    colored->SetFloat("_Min", 0.76f);
    std::weak_ptr<Engine::Material> weak = colored;
    // Each step lerps the current colour by the step's value, as the cut's look always did.
    Ctx()
        .tweens
        .Float(0.0f, 1.0f, GreySeconds,
               [weak](float v) {
                   // The tween holds the material only weakly: it does not keep it alive, and its
                   // steps do nothing once it is gone.
                   auto m = weak.lock();
                   if (!m) return;
                   // The start colour is the one the previous step wrote, so the steps compound: v
                   // = 0.5 leaves half the gap to grey, and a following v = 0.6 leaves 0.5 × 0.4 =
                   // 0.2 of it. The last step, v = 1, lands on the target.
                   m->SetColor("_Color", Engine::Color::Lerp(m->GetColor("_Color"), CutPrimary, v));
                   m->SetColor("_ColorSecondary",
                               Engine::Color::Lerp(m->GetColor("_ColorSecondary"), CutSecondary, v));
               })
        .SetTarget(this);
}

void CharacterCutter::ThrowTop(Engine::Vector3 cutterPos) {
    Engine::Rigidbody* top = topMesh.Get();
    if (!top) {
        Ctx().log.Warning("CharacterCutter on '{}': no top part to cut", GetGameObject().Name());
        return;
    }
    const float characterX =
        _character ? _character->GetTransform().Position().x : GetTransform().Position().x;
    // A blade at x = 3 and a character at x = 1 give dx = -10; with s = 1.5 the sideways impulse
    // is -15. When level, dx = 0 and s has no effect.
    const float dx = cutterPos.x > characterX   ? -PushSideways
                     : cutterPos.x < characterX ? PushSideways
                                                : 0.0f;
    // Must precede the impulse, because a kinematic body does not respond to forces.
    top->SetIsKinematic(false);
    top->SetVelocity({});
    top->GetTransform().SetParent(nullptr, true);
    Engine::DOScale(top->GetTransform(), 0.0f, ShrinkSeconds);
    Engine::Random& random = Ctx().random;
    const float s = random.Range(1.0f, 2.0f);
    const int h = random.Range(64, 72);
    top->AddForce({s * dx, static_cast<float>(h), 0.0f}, Engine::ForceMode::Impulse);
    // Normalizing leaves only the direction random; the spin's size is fixed by Spin.
    const Engine::Vector2 spin = random.InsideUnitCircle().Normalized() * Spin;
    top->SetAngularVelocity({spin.x, spin.y, 0.0f});
}

} // namespace CharactersLogic
