#include "game/weapons/WeaponBehaviour.h"

#include "../characters/CrowdFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/weapons/TargetManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using CharactersLogic::CharacterController;
using Engine::Quaternion;
using Engine::Vector3;
using Weapons::TargetingType;
using Weapons::TargetManager;

std::shared_ptr<Engine::NavMesh> Ground() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {100, 1, 100});
        return Engine::NavMeshBuilder::Build(g, {}).mesh;
    }();
    return mesh;
}

// Records the frame of every volley and, at each shot, how many characters were still reserved.
class Gun : public Weapons::WeaponBehaviour {
public:
    TargetingType mode = TargetingType::MultipleRandom;
    std::vector<std::int64_t> volleyFrames;
    std::vector<std::size_t> reservedAtShot;
    std::vector<bool> shotWasReserved;

    void Set(float r, int count, float cd, float b) {
        radius = r;
        targetCount = count;
        cooldown = cd;
        boost = b;
    }
    void Aim() { controlRotation = waitForRotation = true; }

protected:
    void PostStart() override { RegisterWeapon(mode); }
    void OnWeaponReadyFirstTime() override { volleyFrames.push_back(Ctx().time.FrameCount()); }
    void OnWeaponReady(CharacterController& c) override {
        reservedAtShot.push_back(TargetManager::Instance->ReservedCount());
        shotWasReserved.push_back(TargetManager::Instance->IsReserved(c.Guid));
    }
};

// Damage as editor data sets it, before the weapon wakes.
class ZeroDamageGun : public Gun {
public:
    ZeroDamageGun() { damage = 0.0f; }
};
class StrongGun : public Gun {
public:
    StrongGun() { damage = 2.5f; }
};

struct Yard {
    CrowdTest::Crowd crowd;
    TargetManager* manager = nullptr;

    explicit Yard(const std::vector<Vector3>& at) : crowd(static_cast<int>(at.size())) {
        crowd.s.Ctx().navigation.SetMesh(Ground());
        for (std::size_t i = 0; i < at.size(); ++i) {
            crowd.characters[i]->GetGameObject().SetTag("Character");
            crowd.characters[i]->GetTransform().SetPosition(at[i]);
            crowd.characters[i]->lives = 1e6f;
        }
        manager = crowd.s.Create("TargetManager")->AddComponent<TargetManager>();
        crowd.roster->StartMovement();
    }
    template <class T = Gun> T* Add(Vector3 at = {}) {
        Engine::GameObject* go = crowd.s.Create("Gun");
        go->GetTransform().SetPosition(at);
        return go->AddComponent<T>();
    }
};

// After a volley the countdown runs 25 frames and the next volley comes in the 26th, whatever the
// frame rate: 0.5 − 25 × 0.02 and 1 − 25 × (0.02 × 2) reach 0 exactly in single precision.
TEST(WeaponBehaviour, CooldownCountsTheFixedStepOncePerFrameScaledByBoost) {
    struct Case {
        float cooldown;
        float boost;
        double frameSeconds;
    };
    const Case cases[] = {
        {0.5f, 1, 1.0 / 60}, {0.5f, 1, 1.0 / 30}, {1.0f, 2, 1.0 / 60}, {1.0f, 2, 1.0 / 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cooldown " << c.cooldown << " boost " << c.boost << " frame " << c.frameSeconds);
        Yard y({{3, 0, 0}});
        Gun* gun = y.Add();
        gun->Set(10, 1, c.cooldown, c.boost);
        ASSERT_FLOAT_EQ(y.crowd.s.Ctx().time.FixedDeltaTime(), 0.02f);
        for (int i = 0; i < 60 && gun->volleyFrames.size() < 3; ++i)
            y.crowd.s.Ctx().Step(c.frameSeconds);
        ASSERT_EQ(gun->volleyFrames.size(), 3u);
        EXPECT_EQ(gun->volleyFrames[1] - gun->volleyFrames[0], 26);
        EXPECT_EQ(gun->volleyFrames[2] - gun->volleyFrames[1], 26);
    }
}

// A weapon that waits for its rotation does not fire while 20 degrees or more from facing its aim
// point; its countdown stays at or below 0, and the volley comes in the first update in which it
// faces the aim point within 20 degrees.
TEST(WeaponBehaviour, WaitsUntilFacingWithinTwentyDegrees) {
    Yard y({{0, 0, -6}, {2, 0, -6}});
    Gun* gun = y.Add();
    gun->Set(10, 2, 0.5f, 1);
    gun->Aim(); // facing +z, the aim point (1, 0, -6) behind it
    const Quaternion wanted = Quaternion::LookRotation(Vector3{1, 0, -6});
    int frames = 0;
    for (; frames < 60 && gun->volleyFrames.empty(); ++frames) {
        y.crowd.s.Step();
        const float angle = Quaternion::Angle(gun->WeaponTransform().Rotation(), wanted);
        if (gun->volleyFrames.empty()) {
            EXPECT_GE(angle, 20.0f) << "frame " << frames;
            EXPECT_LE(gun->RunningCooldown(), 0.0f);
        } else {
            EXPECT_LT(angle, 20.0f);
        }
    }
    ASSERT_EQ(gun->volleyFrames.size(), 1u);
    EXPECT_GT(frames, 2) << "it had to turn first";
}

// Three targets, one volley of three shots; each target is released just before its own shot,
// while those still to come stay reserved. A subclass that lowers allocatedTargets in the volley
// stops it early.
TEST(WeaponBehaviour, AVolleyReleasesEachTargetJustBeforeItsShot) {
    Yard y({{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}});
    Gun* gun = y.Add();
    gun->Set(10, 3, 1.0f, 1);
    y.crowd.s.Step();
    ASSERT_EQ(gun->volleyFrames.size(), 1u);
    EXPECT_EQ(gun->reservedAtShot, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(gun->shotWasReserved, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(gun->Targets().size(), 3u) << "the targets stay after the volley";
}

class OneShotGun : public Gun {
protected:
    void OnWeaponReady(CharacterController& c) override {
        Gun::OnWeaponReady(c);
        allocatedTargets = 1;
    }
};

TEST(WeaponBehaviour, LoweringAllocatedTargetsEndsTheVolley) {
    Yard y({{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}});
    auto* gun = y.Add<OneShotGun>();
    gun->Set(10, 3, 1.0f, 1);
    y.crowd.s.Step();
    EXPECT_EQ(gun->reservedAtShot.size(), 1u);
    EXPECT_EQ(y.manager->ReservedCount(), 2u) << "the targets not shot stay reserved";
}

TEST(WeaponBehaviour, ZeroDamageActsAsOne) {
    Yard y({});
    EXPECT_FLOAT_EQ(y.Add<ZeroDamageGun>()->Damage(), 1.0f);
    EXPECT_FLOAT_EQ(y.Add<StrongGun>()->Damage(), 2.5f);
}

// A switched-off weapon does nothing in its update: it neither turns, drops its targets nor fires.
TEST(WeaponBehaviour, ASwitchedOffWeaponKeepsItsTargetsAndDoesNotFire) {
    Yard y({{30, 0, 0}});
    Gun* gun = y.Add();
    gun->mode = TargetingType::Closest;
    gun->Set(5, 1, 0.0f, 1);
    gun->SetWeaponActive(false);
    y.crowd.s.Step(3);
    EXPECT_TRUE(gun->IsTargeted());
    EXPECT_TRUE(gun->volleyFrames.empty());
    EXPECT_TRUE(y.manager->IsReserved(y.crowd.characters[0]->Guid));
    gun->SetWeaponActive(true);
    y.crowd.s.Step();
    EXPECT_FALSE(y.manager->IsReserved(y.crowd.characters[0]->Guid)) << "out of range: lost and released";
}

} // namespace
