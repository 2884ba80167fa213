// Checks what a stand does to the weapons it mounts: a weapon that drops in (its start runs before
// the stand puts it on its mount) ends on the mount, not 15 units below it, so that it reaches the
// crowd; and a boost scales each weapon animator's own speed (the hammer's level speed, say) and
// gives it back afterwards instead of leaving every animator at 1.
#include "StandFixture.h"
#include "engine/animation/Animator.h"
#include "game/common/GameTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace StandTest;

constexpr int Second = 60;

TEST(WeaponsManager, ADroppingInWeaponLandsOnItsMount) {
    Stands a(3);
    Base::RegisterGameTypes(a.s.Ctx().types);
    a.folder.Write("templates/cannon_0.json", R"({"name": "Tower", "components": [
        {"type": "BalistaStation", "fields": {"radius": 10, "cooldown": 1}}]})");
    WeaponsManager* stand = a.AddStand("Stand1", {0, 0, 5});
    a.s.Step();
    stand->Activate("cannon", 0, false);
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return stand->isSetuped; }));
    a.s.Step(Second);
    Engine::GameObject* weapon = stand->SelectedWeapon();
    ASSERT_TRUE(weapon);
    EXPECT_NEAR(weapon->GetTransform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(weapon->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST(WeaponsManager, ABoostScalesEachWeaponAnimatorsOwnSpeed) {
    Stands a(3);
    a.folder.Write("templates/cannon_0.json", R"({"name": "Hammer", "components": [
        {"type": "Animator", "fields": {"speed": 0.8}}]})");
    WeaponsManager* stand = a.AddStand("Stand1", {0, 0, 5});
    a.s.Step();
    stand->Activate("cannon", 0, false);
    ASSERT_TRUE(a.s.UpdateUntil(Second, [&] { return stand->isSetuped; }));
    Engine::Animator* animator = stand->SelectedWeapon()->GetComponent<Engine::Animator>();
    ASSERT_TRUE(animator);
    stand->Boost();
    a.s.Step(Second / 2 + 2);
    EXPECT_NEAR(animator->speed, 0.8f * 1.5f, 1e-3f);
    a.s.Step(5 * Second);
    EXPECT_NEAR(animator->speed, 0.8f, 1e-3f);
}

} // namespace
