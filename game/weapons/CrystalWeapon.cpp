/*
 * Instantiates a copy of the impale template at the spawn point when a character is picked, turns
 * it by heading alone, gives it the tower's damage and casts it; nothing here holds on to the row
 * afterwards.
 */
#include "game/weapons/CrystalWeapon.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/weapons/CrystalImpale.h"
#include "game/weapons/DropInAppearance.h"
#include "game/weapons/WeaponSound.h"

namespace Weapons {

void CrystalWeapon::PostStart() {
    DropInAppearance::Play(GetTransform());
    RegisterWeapon(TargetingType::Random);
}

void CrystalWeapon::OnWeaponReady(CharactersLogic::CharacterController& character) {
    Engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!impale || !spawn) {
        // Names one field per message: with both missing, only impale is reported.
        Ctx().log.Error("CrystalWeapon on {0}: {1} is not set", GetGameObject().Name(),
                        impale ? "bulletSpawnPoint" : "impale");
        return;
    }
    // At the template's own rotation: its tilt is kept through the turn toward the character.
    Engine::GameObject* row = Ctx().assets.Instantiate(*impale);
    if (!row) return;
    Engine::Transform& t = row->GetTransform();
    t.SetPosition(spawn->Position());
    const Engine::Vector3 tilt = t.EulerAngles();
    t.LookAt(character.GetTransform().Position(), Engine::Vector3::Up());
    // LookAt overwrites all three angles, hence the tilt read before it. A template tilted 20
    // degrees about x with a look heading of 30 ends at x 20, y 120.
    t.SetEulerAngles({tilt.x, t.EulerAngles().y + RowHeadingOffset, tilt.z});
    WeaponSound::Post(GetGameObject(), "Pink_ball_crystal");
    auto* spikes = row->GetComponentInChildren<CrystalImpale>(true);
    if (!spikes) {
        Ctx().log.Error("CrystalWeapon on {0}: the impale {1} has no CrystalImpale", GetGameObject().Name(),
                        row->Name());
        Ctx().Destroy(row);
        return;
    }
    spikes->damage = damage;
    spikes->Cast();
}

} // namespace Weapons
