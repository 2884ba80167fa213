// Checks that a level that cannot start never holds a player or the autoplay: with the only unlocked
// weapon held back (the knife after-locked) nothing can be placed, the level shows its skip and the
// autoplay takes it and goes on; a copy of the content whose interface has no skip button leaves no
// way on, and the run stops at once, says which level and why, and fails. A player with one usable
// weapon on a level that asks for two gets one stand to fill.
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    std::string out;
    int status = 0;
};

class StuckLevel : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("chestguard-stuck-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A player past the tutorial at the third level whose unlocked weapons are `unlocked`; the knife
    // after-locked when asked.
    void WriteStore(std::initializer_list<const char*> unlocked, bool knifeAfterLocked) {
        Engine::Log log(Engine::LogLevel::Warning);
        auto store = Engine::PreferencesStore::Open(dir / "data" / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", 1);
        store->SetInt("Tutorial", 1);
        for (const char* w : unlocked)
            store->SetFloat(std::string("weapon_") + w, 1.0f);
        if (knifeAfterLocked) store->SetInt("weapon_knife_afterlocked", 1);
        store->Save();
    }

    RunResult Autoplay(int levels, const std::string& contentDir = "") {
        App::RunnerOptions o;
        o.dataDir = (dir / "data").string();
        o.contentDir = contentDir;
        o.seed = 3;
        o.logLevel = Engine::LogLevel::Off;
        o.autoplay = true;
        o.levels = levels;
        testing::internal::CaptureStdout();
        RunResult r;
        r.status = App::RunHeadless(o);
        r.out = testing::internal::GetCapturedStdout();
        return r;
    }

    fs::path dir;
};

TEST_F(StuckLevel, ALevelWithNothingToPlaceOffersItsSkipAndTheAutoplayGoesOn) {
    WriteStore({"knife"}, true);
    const RunResult run = Autoplay(2);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level 3 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("cannot start: 0 weapon(s) left to place for 1 stand(s) still to fill"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("): cannot start, skipped"), std::string::npos) << run.out;
    // The skip raised the level: the second line is the next level.
    EXPECT_NE(run.out.find("level 4 ("), std::string::npos) << run.out;
}

TEST_F(StuckLevel, WithoutASkipOnScreenTheRunStopsAndSaysWhy) {
    const fs::path content = dir / "content";
    fs::copy(CHESTGUARD_CONTENT_DIR, content, fs::copy_options::recursive);
    for (const char* canvas :
         {"level_canvas", "level_canvas_old", "level_canvas_ipad", "level_canvas_ipad_old"}) {
        const fs::path file = content / "templates/ui" / (std::string(canvas) + ".json");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string field = "\"skipButton\": \"#skip\",";
        const auto at = json.find(field);
        ASSERT_NE(at, std::string::npos) << file;
        json.erase(at, field.size());
        std::ofstream(file) << json;
    }
    WriteStore({"knife"}, true);
    const RunResult run = Autoplay(2, content.string());
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_NE(run.out.find("autoplay: stuck: level 3 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(
                  "cannot start (0 weapon(s) left to place for 1 stand(s) still to fill) and offers no skip"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("autoplay: stopped after 0 of 2 levels"), std::string::npos) << run.out;
}

TEST_F(StuckLevel, OneUsableWeaponFillsOneStandWhereTwoWouldBeAsked) {
    // The knife alone, the cannon held at half its unlock (a tutorial lost twice and skipped).
    WriteStore({"knife"}, false);
    {
        Engine::Log log(Engine::LogLevel::Warning);
        auto store = Engine::PreferencesStore::Open(dir / "data" / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        store->SetFloat("weapon_cannon", 0.5f);
        store->Save();
    }
    const RunResult run = Autoplay(1);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("autoplay: knife (level 1) on"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("cannot start"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.find("level 3 (") != std::string::npos) << run.out;
}

} // namespace
