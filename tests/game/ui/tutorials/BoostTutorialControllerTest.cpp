// Checks the boost tutorial on a small stand area: due on level index 3 until "BoostTutorial" is
// stored, it slows the game toward a standstill 3.5 s after the wave starts, and however it ends
// (hidden, the player boosting through it, hidden before the slow-down began, or its object going
// with the scene while the game is slowed) the time scale is back to 1 and stays there.
#include "game/ui/tutorials/BoostTutorialController.h"

#include "../../weapons/StandFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using namespace StandTest;
using UI::Tutorials::BoostTutorialController;

struct Boost : Stands {
    BoostTutorialController* tutorial = nullptr;
    Engine::Handle<BoostTutorialController> handle;
    Engine::Image* picture = nullptr;

    explicit Boost(int level, bool keyStored = false) : Stands(level) {
        if (keyStored) s.Ctx().store->SetInt("BoostTutorial", 1);
        Engine::GameObject* canvas = s.Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* root = s.Create("BoostTutorial", &canvas->GetTransform());
        tutorial = root->AddComponent<BoostTutorialController>();
        handle = tutorial;
        Engine::GameObject* pictureObject = s.Create("Picture", &root->GetTransform());
        picture = pictureObject->AddComponent<Engine::Image>();
        pictureObject->SetActive(false);
        tutorial->images.emplace_back(picture);
        s.Step(); // Start: due, or gone
    }
    float Scale() { return s.Ctx().time.TimeScale(); }
};

TEST(BoostTutorial, SlowsTheGameAfterTheWaveStartsAndEveryWayOutGivesTheTimeBack) {
    enum class End { Hide, BoostTap, HideBeforeSlowing, DestroyedWhileSlowed };
    const struct {
        const char* name;
        End end;
        bool keyStored;
    } cases[] = {
        {"hidden", End::Hide, true},
        {"the player boosts", End::BoostTap, true},
        {"hidden before the slow-down", End::HideBeforeSlowing, true},
        {"gone with the scene", End::DestroyedWhileSlowed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boost b(3);
        ASSERT_TRUE(b.handle);
        b.roster->OnStart.Invoke();
        if (c.end == End::HideBeforeSlowing) {
            b.s.Step(60);
            b.tutorial->Hide();
            b.s.Step(400);
            EXPECT_FLOAT_EQ(b.Scale(), 1.0f);
            EXPECT_FALSE(b.picture->GetGameObject().ActiveSelf());
            EXPECT_TRUE(b.s.Ctx().store->HasKey("BoostTutorial"));
            continue;
        }
        b.s.Step(170); // 2.8 s: not yet
        EXPECT_FLOAT_EQ(b.Scale(), 1.0f);
        b.s.Step(120); // 4.8 s: shown and slowed
        EXPECT_TRUE(b.tutorial->Shown());
        EXPECT_NEAR(b.picture->color.a, 1.0f, 1e-3f);
        EXPECT_LT(b.Scale(), 0.2f);
        switch (c.end) {
        case End::Hide:
            b.tutorial->Hide();
            b.tutorial->Hide();
            break;
        case End::BoostTap:
            b.tutorial->Boost();
            break;
        case End::DestroyedWhileSlowed:
            b.s.Ctx().Destroy(&b.tutorial->GetGameObject());
            break;
        case End::HideBeforeSlowing:
            break;
        }
        b.s.Step(120);
        EXPECT_FLOAT_EQ(b.Scale(), 1.0f);
        EXPECT_EQ(b.s.Ctx().store->HasKey("BoostTutorial"), c.keyStored);
        if (c.keyStored) EXPECT_EQ(b.s.Ctx().store->GetInt("BoostTutorial", 0), 1);
    }
}

TEST(BoostTutorial, IsGoneOnOtherLevelsAndOnceItWasDone) {
    const struct {
        const char* name;
        int level;
        bool keyStored;
    } cases[] = {{"level index 2", 2, false}, {"level index 4", 4, false}, {"done before", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boost b(c.level, c.keyStored);
        b.s.Step();
        EXPECT_FALSE(b.handle);
        b.roster->OnStart.Invoke();
        b.s.Step(400);
        EXPECT_FLOAT_EQ(b.Scale(), 1.0f);
    }
}

} // namespace
