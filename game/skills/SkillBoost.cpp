/*
 * Applies the boost when the throw begins: OnStartMoving plays the sound, then boosts each weapon
 * stand whose handle still resolves. Without a weapon controller only the sound is requested.
 */
#include "game/skills/SkillBoost.h"

#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

namespace Skills {

void SkillBoost::OnStartMoving() {
    Sound("Boost");
    using Weapons::WeaponsControl::WeaponController;
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return;
    for (const Engine::Handle<Weapons::WeaponsControl::WeaponsManager>& stand : controller->WeaponsStands)
        if (Weapons::WeaponsControl::WeaponsManager* s = stand.Get()) s->Boost();
}

void SkillBoost::OnLanded() {
    SoftHaptic();
}

} // namespace Skills
