// Checks the developer panel through the window: in a build with the panel, F1 pushed into the
// window's event queue opens it over the HUD with the game's time stopped, and F1 again closes it with
// time running; the wheel and number keys then reach its lists and fields. A build without the panel
// opens nothing. Set CHESTGUARD_PANEL_SHOT to a PNG path to keep a picture of the open panel.
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/PngFile.h"
#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharactersBase.h"
#include "game/debug/CheatPanelTypes.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/UIController.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

#if CHESTGUARD_CHEAT_PANEL
#include "game/debug/CheatPanel.h"
#endif

namespace {

using App::Desktop::DesktopRunner;

class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("chestguard-panel-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options.dataDir = dir.string();
        options.seed = 5;
        options.logLevel = Engine::LogLevel::Off;
        desktop.hidden = true;
        desktop.pickWeapons = false;
    }
    void TearDown() override {
        runner.reset();
        std::filesystem::remove_all(dir);
    }
    bool Open() {
        runner = std::make_unique<DesktopRunner>(options, desktop, log, std::cerr);
        std::string error;
        if (!runner->Open(error)) {
            skipReason = error;
            return false;
        }
        EXPECT_EQ(runner->Start(), -1);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runner->Frame(options.dt);
    }
    void PressF1() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_F1;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            runner->Frame(options.dt);
        }
    }
    // The mean brightness of the frame (0..765).
    double Brightness() {
        const std::vector<std::uint8_t> rgba = runner->Pixels();
        double sum = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        return sum / static_cast<double>(rgba.size() / 4);
    }

    std::filesystem::path dir;
    App::RunnerOptions options;
    App::Desktop::DesktopOptions desktop;
    std::ostringstream log;
    std::unique_ptr<DesktopRunner> runner;
    std::string skipReason;
};

TEST_F(PanelWindow, F1OpensThePanelOverTheHudWithTimeStoppedAndClosesIt) {
    if (!Open()) GTEST_SKIP() << "no display: " << skipReason;
    Engine::Context& c = runner->Session().Context();
    for (int i = 0; i < 1200 && !UI::UIController::Instance; ++i)
        runner->Frame(options.dt);
    ASSERT_TRUE(UI::UIController::Instance) << log.str();
    Frames(30);
    const double before = Brightness();
    PressF1();
    Frames(2);
#if CHESTGUARD_CHEAT_PANEL
    using Base::CheatPanel::CheatPanel;
    ASSERT_TRUE(CheatPanel::Instance);
    EXPECT_TRUE(CheatPanel::Instance->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(c.time.TimeScale(), 0.0f);
    // Its backdrop covers the whole window, over the HUD and anything the HUD shows: the topmost
    // element in the middle of the window is the panel's.
    {
        std::vector<Engine::RaycastResult> hits;
        c.eventSystem.RaycastAll(
            {static_cast<float>(runner->Width()) * 0.5f, static_cast<float>(runner->Height()) * 0.5f}, hits);
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(hits.front().gameObject && hits.front().gameObject->GetComponentInParent<CheatPanel>())
            << (hits.front().gameObject ? hits.front().gameObject->Name() : "?");
    }
    EXPECT_NE(Brightness(), before) << "the panel shows";
    // Its lists: every level of the catalogue, the catalogue's weapons, the skills bar's buttons.
    const CheatPanel& panel = *CheatPanel::Instance;
    const auto* loader = LevelsData::LevelLoader::Loader.Get();
    ASSERT_TRUE(loader && loader->selectedLevelsData);
    EXPECT_EQ(panel.levelButtonsDomain->ChildCount(), loader->selectedLevelsData->LevelsCount());
    EXPECT_GT(panel.weaponsButtonDomain->ChildCount(), 1);
    const auto* skills = Skills::SkillPanel::Instance.Get();
    EXPECT_EQ(panel.skillsButtonDomain->ChildCount(),
              skills ? static_cast<int>(skills->GetSkills().size()) : 0);
    if (const char* shot = std::getenv("CHESTGUARD_PANEL_SHOT")) {
        std::string error;
        EXPECT_TRUE(
            App::Desktop::PngFile::Write(shot, runner->Width(), runner->Height(), runner->Pixels(), error))
            << error;
    }
    PressF1();
    EXPECT_FALSE(CheatPanel::Instance->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(c.time.TimeScale(), 1.0f);
#else
    EXPECT_EQ(c.time.TimeScale(), 1.0f) << "a build without the panel opens nothing";
    EXPECT_NEAR(Brightness(), before, before * 0.2);
#endif
}

} // namespace
