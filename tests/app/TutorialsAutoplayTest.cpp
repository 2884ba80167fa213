// Checks the first levels of the shipped game from an empty data folder with the headless autoplay
// following the tutorials' hand: it places its weapons through the placing tutorial, buys the upgrade
// the upgrade tutorial points at and boosts its way out of the boost tutorial, and the store keeps
// the three tutorials' keys with the values and types the game writes ("Tutorial" = "completed",
// "UpgradeTutorial" = "passed", "BoostTutorial" = 1), the game's time running at its normal pace.
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(TutorialsAutoplay, TheFirstSixLevelsPassThroughTheThreeTutorials) {
    const fs::path dir = fs::temp_directory_path() / ("chestguard-tutorials-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    App::RunnerOptions o;
    o.dataDir = dir.string();
    o.seed = 5; // a run that wins the fifth level, so the sixth has the money for an upgrade
    o.logLevel = Engine::LogLevel::Off;
    o.autoplay = true;
    o.levels = 12; // room for the retries of a lost level or two on the way
    testing::internal::CaptureStdout();
    const int status = App::RunHeadless(o);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("level 6 (robots): win"), std::string::npos) << out;

    Engine::Log log(Engine::LogLevel::Off);
    auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
    ASSERT_TRUE(store);
    const auto tutorial = store->Get("Tutorial");
    const auto upgrade = store->Get("UpgradeTutorial");
    const auto boost = store->Get("BoostTutorial");
    ASSERT_TRUE(tutorial && upgrade && boost);
    EXPECT_EQ(*tutorial, Engine::PrefValue{std::string("completed")});
    EXPECT_EQ(*upgrade, Engine::PrefValue{std::string("passed")});
    EXPECT_EQ(*boost, Engine::PrefValue{1});
    store.reset();
    fs::remove_all(dir);
}

} // namespace
