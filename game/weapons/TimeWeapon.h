#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ICanKillCharacters.h"
#include "game/weapons/WeaponBehaviour.h"

#include <memory>

namespace Weapons {

// The time tower: drops into its stand and takes several random targets per volley (its time zone
// plays at the start of each). Each target is stopped and made inactive (no weapon targets it and
// no damage reaches it), lifted in a clock bubble 3 units above it, and carried in bulletFlyTime
// back to where it stood PointsBack recorded path points ago (its start point when it has walked
// less). On arrival it is put down exactly there, walks on, its path record is cut back to that
// point (with what was recorded during the trip), and it gets a "TimeWeapon" request of the tower's
// damage. The bubble then shrinks away over 0.25 s.
//
// Flight and shrink run in game time, so at time scale 0 the character waits in its bubble. The
// character is carried by the flight rather than parented to the bubble, and the flight does not
// depend on the bubble: a bubble that goes early never takes the character with it, and the
// character still lands.
class TimeWeapon : public WeaponBehaviour, public Interfaces::ICanKillCharacters {
public:
    static constexpr const char* Caller = "TimeWeapon";
    static constexpr const char* DeathCaller = "TimeTower";
    static constexpr int PointsBack = 15;
    static constexpr float BubbleHeight = 3.0f;
    static constexpr float ShrinkSeconds = 0.25f;

    std::shared_ptr<const Engine::ObjectTemplate> bullet;
    float bulletFlyTime = 1.0f;
    Engine::Handle<Engine::ParticleSystem> timeZone;

    // The classic death with "TimeTower".
    void Die(CharactersLogic::CharacterController& character) override;

    static void Fields(Engine::FieldTable<TimeWeapon>& t) {
        t.Inherit<WeaponBehaviour>()
            .Field("bullet", &TimeWeapon::bullet)
            .Field("bulletFlyTime", &TimeWeapon::bulletFlyTime)
            .Field("timeZone", &TimeWeapon::timeZone);
    }

protected:
    void PostStart() override;
    void OnWeaponReadyFirstTime() override;
    void OnWeaponReady(CharactersLogic::CharacterController& character) override;
};

} // namespace Weapons
