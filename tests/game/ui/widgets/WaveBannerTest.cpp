// Checks the wave banners through the HUD's pre-game queue: a boss level shows the boss banner (its
// backdrop dimmed and the band in the middle a second and a half after it opens), which hides itself
// two seconds after opening and lets the queue go on; a special level shows its own banner, and
// a level of neither shows none.
#include "WidgetsFixture.h"
#include "engine/ui/Image.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/widgets/BossWavePanel.h"
#include "game/ui/widgets/SpecialWavePanel.h"
#include "game/ui/widgets/StartEndAnimator.h"

namespace {

struct Hud {
    WidgetsTest::StartedGame g;
    UI::UIController* hud = nullptr;
    UI::BossWavePanel* boss = nullptr;
    UI::SpecialWavePanel* special = nullptr;
    Engine::Image *bossBg = nullptr, *bossText = nullptr;

    template <typename Panel>
    Panel* AddPanel(Engine::GameObject& parent, const char* name, Engine::Image*& bg, Engine::Image*& text) {
        Engine::GameObject* go = g.s.Create(name, &parent.GetTransform());
        go->SetActive(false);
        auto* panel = go->AddComponent<Panel>();
        bg = g.s.Create("Backdrop", &go->GetTransform())->AddComponent<Engine::Image>();
        bg->color.a = 0.0f;
        text = g.s.Create("Banner", &go->GetTransform())->AddComponent<Engine::Image>();
        text->GetTransform().SetLocalPosition({-1080, 300, 0});
        panel->bg = bg;
        panel->text = text;
        return panel;
    }

    explicit Hud(bool bossLevel, bool specialLevel) {
        g.SetLevel(4);
        g.loader->SelectLevelForTests(specialLevel ? g.loader->selectedLevelsData->specialLevels.front()
                                                   : g.loader->selectedLevelsData->Get(3));
        g.loader->SelectedLevel()->isBossLevel = bossLevel;
        g.s.Create("Roster")->AddComponent<CharactersLogic::CharactersBase>();
        Engine::GameObject* canvas = g.s.Create("Canvas");
        canvas->SetActive(false);
        auto* queue = canvas->AddComponent<UI::PregameManager::PregameWindowManager>();
        hud = canvas->AddComponent<UI::UIController>();
        hud->pregameWindowManager = queue;
        Engine::Image *specialBg = nullptr, *specialText = nullptr;
        boss = AddPanel<UI::BossWavePanel>(*canvas, "BossWave", bossBg, bossText);
        special = AddPanel<UI::SpecialWavePanel>(*canvas, "SpecialWave", specialBg, specialText);
        canvas->SetActive(true);
    }
    UI::PregameManager::PregameWindowManager& Queue() { return *hud->pregameWindowManager; }
};

TEST(WaveBanners, TheBossBannerShowsDimsAndHidesItselfAndTheQueueGoesOn) {
    Hud h(true, false);
    // The queue starts 0.25 s after the HUD's first frame and opens its first window 0.5 s later.
    ASSERT_TRUE(h.g.s.UpdateUntil(120, [&] { return h.boss->GetGameObject().ActiveSelf(); }));
    EXPECT_EQ(h.Queue().WindowAt(0), h.boss);
    EXPECT_FALSE(h.special->GetGameObject().ActiveSelf());
    h.g.Run(0.9f);
    EXPECT_FLOAT_EQ(h.bossBg->color.a, 0.0f) << "waits a second";
    h.g.Run(0.7f);
    EXPECT_NEAR(h.bossBg->color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(h.bossText->GetTransform().LocalPosition().x, 0.0f, 1e-3f);
    h.g.Run(0.3f);
    EXPECT_FALSE(h.boss->IsHidden());
    h.g.Run(0.5f);
    EXPECT_TRUE(h.boss->IsHidden());
    EXPECT_FALSE(h.boss->GetGameObject().ActiveSelf());
    EXPECT_NEAR(h.bossBg->color.a, 0.0f, 1e-4f);
    EXPECT_GT(h.bossText->GetTransform().LocalPosition().x, 500.0f) << "slid out to the right";
}

TEST(WaveBanners, EachLevelKindQueuesItsBanner) {
    struct Case {
        bool boss, special;
    };
    for (const Case c : {Case{false, true}, Case{false, false}}) {
        Hud h(c.boss, c.special);
        h.g.Run(1.5f);
        EXPECT_EQ(h.special->GetGameObject().ActiveSelf() || h.special->IsHidden(), c.special) << c.special;
        EXPECT_FALSE(h.boss->GetGameObject().ActiveSelf());
    }
}

} // namespace

namespace {

// Play starting slides the HUD's mute button to its end point in 0.2 s.
TEST(HudMuteButton, SlidesAwayWhenPlayStarts) {
    Hud h(false, false);
    Engine::GameObject* mute = h.g.s.Create("Mute", &h.hud->GetTransform());
    mute->GetTransform().SetLocalPosition({400, 800, 0});
    auto* slide = mute->AddComponent<UI::StartEndAnimator::StartEndAnimator>();
    slide->EndPoint = {300, 0, 0};
    h.hud->muteButton = slide;
    h.g.Run(0.5f);
    EXPECT_EQ(mute->GetTransform().LocalPosition().x, 400.0f);
    CharactersLogic::CharactersBase::Instance->OnStart.Invoke();
    h.g.Run(0.25f);
    EXPECT_NEAR(mute->GetTransform().LocalPosition().x, 700.0f, 1e-3f);
}

} // namespace
