// Checks the placing tutorial on a small stand area: it runs only on level index 0 and 2 while the
// "Tutorial" key is absent; the weapon panel's Show starts it, each weapon selection and each tap on
// a stand advances it, two steps per stand to fill; the hand goes to the stand where the camera
// shows it; `block` shows from the second step to the third; and only finishing on level index 2
// stores "Tutorial" = "completed". A step that comes while the hand is still fading out of the last
// one is not undone by that fade.
#include "game/ui/tutorials/TutorialController.h"

#include "../../weapons/StandFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/WeaponButton.h"

#include <gtest/gtest.h>

namespace {

using namespace StandTest;
using UI::Tutorials::TutorialController;

// The stand area with two stands, its controller, a weapon button and the tutorial with `points`
// markers (each with a child that pops up) at distinct places.
struct Placing : Stands {
    WeaponController* controller = nullptr;
    UI::WeaponButton* button = nullptr;
    TutorialController* tutorial = nullptr;
    Engine::Handle<TutorialController> handle;
    Engine::GameObject* block = nullptr;

    Placing(int level, int points, bool keyStored = false) : Stands(level) {
        UnlockWeapons({"knife", "cannon"});
        if (keyStored) s.Ctx().store->SetString("Tutorial", "completed");
        AddStand("StandLeft", {-4, 0, 0});
        AddStand("StandRight", {4, 0, 0});
        controller = AddController();
        Engine::GameObject* canvas = s.Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        button = s.Create("Button", &canvas->GetTransform())->AddComponent<UI::WeaponButton>();
        Engine::GameObject* root = s.Create("Tutorial", &canvas->GetTransform());
        root->AddComponent<Engine::Image>()->raycastTarget = false;
        tutorial = root->AddComponent<TutorialController>();
        handle = tutorial;
        tutorial->bg = s.Create("Dim", &root->GetTransform())->AddComponent<Engine::Image>();
        tutorial->bg->color = Engine::Color::Clear();
        tutorial->hand = s.Create("Hand", &root->GetTransform())->AddComponent<Engine::Image>();
        tutorial->hand->color = Engine::Color::Clear();
        for (int i = 0; i < points; ++i) {
            Engine::GameObject* marker = s.Create("Point" + std::to_string(i), &root->GetTransform());
            marker->AddComponent<Engine::Image>();
            Engine::RectTransform::Of(*marker).anchoredPosition = {100.0f * static_cast<float>(i + 1), 50.0f};
            s.Create("Ring", &marker->GetTransform())->AddComponent<Engine::Image>();
            marker->SetActive(false);
            tutorial->points.emplace_back(&marker->GetTransform());
        }
        block = s.Create("Block", &root->GetTransform());
        block->SetActive(false);
        tutorial->block = block;
        s.Step(); // Start: the tutorial is due or goes
    }

    bool PointShown(int i) const {
        Engine::Transform* t = tutorial->points[static_cast<std::size_t>(i)].Get();
        return t && t->GetGameObject().ActiveSelf() && t->LocalScale().x > 0.99f;
    }
    // A selection of the weapon button, as a tap on it makes it.
    void Select() {
        button->SetSelected(true);
        s.Step(40);
    }
    // Picks the knife for the stand and taps the stand through the camera.
    void Place(WeaponsManager& stand) {
        controller->OnSelect(
            [this](int index, int level) { controller->SetupWeapon(index, "knife", level, false); }, 0,
            "Knife");
        Tap(stand);
        s.UpdateUntil(30, [&] { return stand.isSetuped; });
        s.Step(40);
    }
    Engine::Vector3 StandOnScreen(const WeaponsManager& stand) const {
        const Engine::Vector3 p = camera->WorldToScreenPoint(stand.GetTransform().Position());
        return {p.x, p.y, 0.0f};
    }
};

void ExpectNear(Engine::Vector3 a, Engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1.0f);
    EXPECT_NEAR(a.y, b.y, 1.0f);
}

TEST(PlacingTutorial, RunsOnlyOnItsLevelsWhileTheKeyIsAbsent) {
    const struct {
        const char* name;
        int level;
        bool keyStored;
        bool runs;
    } cases[] = {
        {"the first level", 0, false, true},   {"the third level", 2, false, true},
        {"the second level", 1, false, false}, {"the fourth level", 3, false, false},
        {"the key stored", 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placing p(c.level, 4, c.keyStored);
        p.s.Step();
        EXPECT_EQ(static_cast<bool>(p.handle), c.runs);
        EXPECT_EQ(TutorialController::Tutorial.Get() != nullptr, c.runs);
        if (!c.runs)
            EXPECT_TRUE(
                p.s.Ctx().log.Contains(c.keyStored ? "Destroing tutorial true" : "Destroing tutorial false"));
    }
}

TEST(PlacingTutorial, TwoStandsOnTheThirdLevelTakeFourStepsAndStoreTheKey) {
    Placing p(2, 4);
    ASSERT_EQ(p.controller->GetWeaponCount(), 2);
    p.tutorial->Show();
    p.s.Step(30); // the dimming fades in, then the first step
    EXPECT_NEAR(p.tutorial->bg->color.a, TutorialController::BackgroundAlpha, 1e-3f);
    EXPECT_EQ(p.tutorial->StepsCount(), 4);
    EXPECT_EQ(p.tutorial->index, 0);
    EXPECT_TRUE(p.PointShown(0));
    EXPECT_FALSE(p.block->ActiveSelf());

    p.Select(); // step 1: the stand
    EXPECT_EQ(p.tutorial->index, 1);
    EXPECT_TRUE(p.block->ActiveSelf());
    EXPECT_TRUE(p.PointShown(1));
    EXPECT_LT(p.tutorial->points[0]->LocalScale().x, 0.01f); // the last marker shrinks away
    ExpectNear(p.tutorial->points[1]->Position(), p.StandOnScreen(*p.stands[0]));

    p.Place(*p.stands[0]); // step 2: the second weapon
    EXPECT_EQ(p.tutorial->index, 2);
    EXPECT_TRUE(p.block->ActiveSelf());
    p.Select(); // step 3: the other stand, the first one being mounted
    EXPECT_EQ(p.tutorial->index, 3);
    EXPECT_FALSE(p.block->ActiveSelf());
    ExpectNear(p.tutorial->points[3]->Position(), p.StandOnScreen(*p.stands[1]));
    EXPECT_FALSE(p.s.Ctx().store->HasKey("Tutorial"));

    p.Place(*p.stands[1]); // the end
    EXPECT_EQ(TutorialController::Tutorial.Get(), nullptr);
    EXPECT_EQ(p.s.Ctx().store->GetString("Tutorial", ""), "completed");
    EXPECT_TRUE(p.s.Ctx().log.Contains("Tutorial Finished2"));
    EXPECT_LT(p.tutorial->bg->color.a, 0.01f);
    EXPECT_FALSE(p.tutorial->hand->GetGameObject().ActiveSelf());

    // Later selections reach no tutorial.
    p.button->SetSelected(false);
    p.Select();
    EXPECT_EQ(p.tutorial->index, 4);
}

TEST(PlacingTutorial, TheFirstLevelEndsAfterItsOneStandWithoutTheKey) {
    Placing p(0, 4);
    ASSERT_EQ(p.controller->GetWeaponCount(), 1);
    p.tutorial->Show();
    p.s.Step(30);
    EXPECT_EQ(p.tutorial->StepsCount(), 2);
    p.Select();
    p.Place(*p.stands[0]);
    EXPECT_EQ(TutorialController::Tutorial.Get(), nullptr);
    EXPECT_FALSE(p.s.Ctx().store->HasKey("Tutorial"));
    EXPECT_FALSE(p.s.Ctx().log.Contains("Tutorial Finished"));
}

TEST(PlacingTutorial, ThreePointsShowOneAfterAnotherAndTheFourthClickEnds) {
    Placing p(2, 3);
    p.tutorial->Show();
    p.s.Step(30);
    EXPECT_EQ(p.tutorial->StepsCount(), 3);
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        if (click > 1) {
            p.tutorial->Click();
            p.s.Step(40);
        }
        EXPECT_TRUE(p.PointShown(click - 1));
        EXPECT_EQ(p.block->ActiveSelf(), click >= 2);
    }
    p.tutorial->Click();
    EXPECT_FALSE(p.block->ActiveSelf());
    EXPECT_EQ(TutorialController::Tutorial.Get(), nullptr);
    EXPECT_EQ(p.s.Ctx().store->GetString("Tutorial", ""), "completed");
}

TEST(PlacingTutorial, AStepDuringTheHandsFadeOutIsNotUndoneByIt) {
    Placing p(2, 4);
    p.tutorial->Show();
    p.s.Step(90); // the hand is fully in on point 0
    ASSERT_FLOAT_EQ(p.tutorial->hand->color.a, 1.0f);
    p.tutorial->Click(); // fades out before moving to the stand
    p.s.Step(10);
    ASSERT_LT(p.tutorial->hand->color.a, 1.0f);
    p.tutorial->Click(); // the next step comes first: placed at once
    p.s.Step(90);
    ExpectNear(p.tutorial->hand->GetTransform().Position(), p.tutorial->points[2]->Position());
    EXPECT_GT(p.tutorial->hand->color.a, 0.99f);
}

} // namespace
