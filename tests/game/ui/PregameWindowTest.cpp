// Checks the queue of windows before play: the first opens 0.5 s after the first NextWindow, each
// later one after the previous window's postDelay; a window hidden twice advances the queue once; a
// window inserted right after the one on screen opens next; only the window on screen advances the
// queue, and one hidden before its turn is passed over. And the rewarded button: grey, without
// taps and showing its loading indicator while its placement has no ad, white and pulsing again
// once an ad is there, and a click while locked or offline shows nothing and keeps it watching.
#include "game/ui/PregameWindow.h"

#include "GameScenario.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/GameTypes.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/RewardedButton.h"
#include "platform/ads/ZorvikSdk.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using UI::PregameManager::PregameWindow;
using UI::PregameManager::PregameWindowManager;

class TestWindow : public PregameWindow {
public:
    int shown = 0;
    void Show() override {
        ++shown;
        PregameWindow::Show();
    }
};

struct Queue {
    Testing::GameScenario s;
    PregameWindowManager* manager = nullptr;
    std::vector<TestWindow*> windows;

    explicit Queue(std::vector<float> postDelays) {
        manager = s.Create("Hud")->AddComponent<PregameWindowManager>();
        for (std::size_t i = 0; i < postDelays.size(); ++i) {
            auto* w = s.Create("Window" + std::to_string(i))->AddComponent<TestWindow>();
            w->postDelay = postDelays[i];
            manager->AddWindowHandler(w, -1);
            windows.push_back(w);
        }
    }
    // Frames of 1/60 s until the window has been shown.
    int FramesUntilShown(TestWindow& w) {
        for (int frames = 0; frames < 600; ++frames) {
            if (w.shown > 0) return frames;
            s.Step();
        }
        return -1;
    }
};

TEST(PregameQueue, TheFirstOpensAfterHalfASecondTheNextAfterThePostDelay) {
    Queue q({1.0f, 0.0f});
    q.manager->NextWindow();
    const int first = q.FramesUntilShown(*q.windows[0]);
    EXPECT_NEAR(first, 30, 2);
    EXPECT_EQ(q.windows[1]->shown, 0);
    q.windows[0]->Hide();
    EXPECT_FALSE(q.windows[0]->GetGameObject().ActiveSelf());
    EXPECT_NEAR(q.FramesUntilShown(*q.windows[1]), 60, 2);
}

TEST(PregameQueue, HidingAWindowTwiceAdvancesTheQueueOnce) {
    Queue q({0.0f, 0.0f, 0.0f});
    q.manager->NextWindow();
    q.FramesUntilShown(*q.windows[0]);
    q.windows[0]->Hide();
    q.windows[0]->Hide();
    q.s.Step(10);
    EXPECT_EQ(q.windows[1]->shown, 1);
    EXPECT_EQ(q.windows[2]->shown, 0);
    EXPECT_EQ(q.manager->CurrentIndex(), 1);
}

TEST(PregameQueue, AWindowInsertedAfterTheOneOnScreenOpensNext) {
    Queue q({0.0f, 0.0f});
    q.manager->NextWindow();
    q.FramesUntilShown(*q.windows[0]);
    auto* inserted = q.s.Create("Inserted")->AddComponent<TestWindow>();
    q.manager->AddWindowHandler(inserted, q.manager->CurrentIndex() + 1);
    EXPECT_EQ(inserted->Owner.Get(), q.manager);
    q.windows[0]->Hide();
    q.s.Step(5);
    EXPECT_EQ(inserted->shown, 1);
    EXPECT_EQ(q.windows[1]->shown, 0);
    inserted->Hide();
    q.s.Step(5);
    EXPECT_EQ(q.windows[1]->shown, 1);
}

// The level starting under a popup slides the weapon panel away before its turn: that hide must not
// move the queue on under the popup (which would open the panel over it and leave the popup and its
// dim on screen for good). The popup's own hide advances once, and the panel is passed over.
TEST(PregameQueue, AWindowHiddenBeforeItsTurnLeavesTheOneOnScreenAndIsPassedOver) {
    Queue q({0.0f, 0.0f, 0.0f});
    TestWindow& popup = *q.windows[0];
    TestWindow& panel = *q.windows[1];
    TestWindow& last = *q.windows[2];
    q.manager->NextWindow();
    q.FramesUntilShown(popup);
    panel.Hide();
    q.s.Step(10);
    EXPECT_EQ(q.manager->CurrentIndex(), 0);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(last.shown, 0);

    popup.Hide();
    q.s.Step(10);
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(last.shown, 1);
    EXPECT_EQ(q.manager->CurrentIndex(), 2);
}

// A queued window shown out of its turn and closed again does not end the turn of the one on screen.
TEST(PregameQueue, OnlyTheWindowOnScreenAdvancesTheQueue) {
    Queue q({0.0f, 0.0f});
    q.manager->NextWindow();
    q.FramesUntilShown(*q.windows[0]);
    q.windows[1]->Show();
    q.windows[1]->Hide();
    q.s.Step(10);
    EXPECT_EQ(q.manager->CurrentIndex(), 0);
    EXPECT_TRUE(q.windows[0]->IsOpen());
}

struct Rewarded {
    Testing::GameScenario s;
    UI::RewardedButton* rewarded = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* image = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::GameObject* offline = nullptr;

    static Platform::ZorvikSdkSettings NoAd() {
        Platform::ZorvikSdkSettings settings = Testing::GameScenario::ImmediateSdk();
        settings.placements["ad_rewarded_Test"] = Platform::AdBehaviour::Unavailable;
        return settings;
    }

    Rewarded() : s(12345, NoAd()) {
        Base::RegisterGameTypes(s.Ctx().types);
        s.Step();
        Engine::GameObject* go = s.Create("Rewarded");
        image = go->AddComponent<Engine::Image>();
        button = go->AddComponent<Engine::Button>();
        rewarded = go->AddComponent<UI::RewardedButton>();
        loading = s.Create("Loading", &go->GetTransform());
        offline = s.Create("Offline", &go->GetTransform());
        rewarded->adPlace.adPlaceName = "ad_rewarded_Test";
        rewarded->pulseAnimation = true;
        rewarded->showNoConnectionText = true;
        rewarded->button = button;
        rewarded->loadingDomain = loading;
        rewarded->lostConnectionDomain = offline;
        rewarded->Activate();
    }
    void SetAd(Platform::AdBehaviour b) { s.Sdk().Settings().placements["ad_rewarded_Test"] = b; }
};

TEST(RewardedButtonState, GreyWithoutAnAdAndWhiteAgainOnceOneIsThere) {
    Rewarded r;
    r.s.Step();
    EXPECT_TRUE(r.rewarded->IsLocked());
    EXPECT_FALSE(r.button->interactable);
    EXPECT_EQ(r.image->color, (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(r.loading->ActiveSelf());
    EXPECT_FALSE(r.offline->ActiveSelf());

    r.SetAd(Platform::AdBehaviour::Ready);
    r.s.Step();
    EXPECT_FALSE(r.rewarded->IsLocked());
    EXPECT_TRUE(r.button->interactable);
    EXPECT_EQ(r.image->color, Engine::Color::White());
    EXPECT_FALSE(r.loading->ActiveSelf());
    // The pulse starts anew: the button grows within a fraction of a second.
    r.s.Step(10);
    EXPECT_NE(r.rewarded->GetTransform().LocalScale(), Engine::Vector3::One());
}

TEST(RewardedButtonState, AClickWhileLockedOrOfflineShowsNothingAndKeepsWatching) {
    Rewarded r;
    std::vector<bool> closed;
    r.rewarded->AddListener([&](bool watched) { closed.push_back(watched); });
    r.s.Step();
    r.rewarded->OnButtonClick();
    r.s.Step(3);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(r.rewarded->IsActive());

    r.s.Ctx().app.SetInternetReachability(Engine::NetworkReachability::NotReachable);
    r.s.Step();
    EXPECT_TRUE(r.offline->ActiveSelf());
    EXPECT_FALSE(r.loading->ActiveSelf());
    r.rewarded->OnButtonClick();
    r.s.Step(3);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(r.rewarded->IsActive());

    // Online with an ad: the click plays it and reports the watched flag.
    r.s.Ctx().app.SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    r.SetAd(Platform::AdBehaviour::Ready);
    r.s.Step();
    r.rewarded->OnButtonClick();
    EXPECT_FALSE(r.rewarded->IsActive());
    r.s.Step(3);
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

} // namespace
