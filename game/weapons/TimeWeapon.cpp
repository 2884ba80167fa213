/*
 * Takes hold of a character, carries it back along its own path together with a bubble, then sets
 * it walking again and damages it. OnWeaponReady handles one character per call and does all its
 * work through a flight tween, whose completion starts a second tween for the shrink. Positions,
 * path counts and damage are fixed at launch and captured by value, while the character and bubble
 * are held through handles that each callback resolves again before use.
 */
#include "game/weapons/TimeWeapon.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

void TimeWeapon::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::MultipleRandom);
}

void TimeWeapon::OnWeaponReadyFirstTime() {
    if (Engine::ParticleSystem* zone = timeZone.Get()) zone->Play();
}

// Both early exits come before the character is changed, because only the landing below undoes the
// stop, the inactive flag and the disabled agent.
void TimeWeapon::OnWeaponReady(CharacterController& character) {
    if (!bullet) {
        Ctx().log.Error("TimeWeapon on {0}: bullet is not set", GetGameObject().Name());
        return;
    }
    const Engine::Vector3 lift = Engine::Vector3::Up() * BubbleHeight;
    Engine::GameObject* bubble = Ctx().assets.Instantiate(*bullet, character.GetTransform().Position() + lift,
                                                          Engine::Quaternion::Identity());
    if (!bubble) return;
    character.StopMoving();
    character.active = false;
    // With the agent off, the flight tween alone moves the transform.
    if (Engine::NavMeshAgent* agent = character.agent.Get()) agent->SetEnabled(false);

    Engine::Vector3 back = character.GetTransform().Position();
    int index = PointsBack;
    std::size_t recorded = 0;
    // The path length at launch lets the landing work out how many points were added since.
    // Without a path writer, back stays the pick-up position.
    if (const CharactersLogic::CharacterPathWriter* path = character.pathWriter.Get()) {
        back = path->GetPositionPointsAgo(PointsBack, index);
        recorded = path->Points().size();
    }
    WeaponSound::Post(GetGameObject(), "Clock");

    const Engine::Handle<Engine::GameObject> b(bubble);
    const Engine::Handle<CharacterController> c(&character);
    DeathEffects::DeathCallback onDie =
        DeathEffects::Through(*this, DeathEffects::ClassicCallback(DeathCaller));
    const float hit = damage;
    // The flight is a tween of its own, targeted at the character (it ends if the character goes)
    // and not at the bubble: a bubble that goes first still lets its character land.
    const Engine::Vector3 from = bubble->GetTransform().Position();
    const Engine::Vector3 to = back + lift;
    Ctx()
        .tweens
        .Float(0.0f, 1.0f, bulletFlyTime,
               [b, c, from, to, lift](float t) {
                   const Engine::Vector3 at = Engine::Vector3::Lerp(from, to, t);
                   if (Engine::GameObject* o = b.Get()) o->GetTransform().SetPosition(at);
                   if (CharacterController* carried = c.Get()) carried->GetTransform().SetPosition(at - lift);
               })
        .SetEase(Engine::Ease::Linear)
        .SetTarget(&character)
        .OnComplete([b, c, back, index, recorded, onDie, hit] {
            if (CharacterController* carried = c.Get()) {
                carried->GetTransform().SetPosition(back);
                if (Engine::NavMeshAgent* agent = carried->agent.Get()) {
                    agent->SetEnabled(true);
                    agent->Warp(back);
                }
                // Has to come before Damage below, since an inactive character takes none.
                carried->active = true;
                carried->ResumeMoving();
                if (CharactersLogic::CharacterPathWriter* path = carried->pathWriter.Get()) {
                    // The points written while the bubble flew are cut too.
                    const std::size_t now = path->Points().size();
                    // Points written in flight push the landing point further back from the newest
                    // one. With 40 points at launch, 46 now and index 15, during is 6 and the cut
                    // goes to 21 points ago. A record that became shorter gives 0 instead of a
                    // wrapped unsigned difference.
                    const int during = now > recorded ? static_cast<int>(now - recorded) : 0;
                    path->TrimPathTo(index + during);
                }
                carried->Damage(Caller, onDie, true, hit);
            }
            // The shrink starts on arrival, in game time.
            if (Engine::GameObject* o = b.Get()) {
                Engine::DOScale(o->GetTransform(), 0.0f, ShrinkSeconds).SetTarget(o).OnComplete([b] {
                    if (Engine::GameObject* gone = b.Get()) gone->Ctx().Destroy(gone);
                });
            }
        });
}

void TimeWeapon::Die(CharacterController& character) {
    DeathEffects::Classic(character, DeathCaller);
}

} // namespace Weapons
