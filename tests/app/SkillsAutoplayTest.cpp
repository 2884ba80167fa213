// Plays the shipped sixteenth level (a boss level that grants no skill of its own) through the headless
// autoplay with two uses each of the freeze and the meteor (a store of a player who reached it with the
// cannon unlocked): the skills bar is shown after the start, the autoplay fires each skill twice through taps
// on the bar and the ground until no use is left (the skills stay unlocked), and the analytics log holds one
// "usedSkills" event per use, with the uses left after it as its counter.
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SkillsAutoplay, FiresEachSkillItHoldsUntilItsUsesAreSpent) {
    const fs::path dir =
        fs::temp_directory_path() / ("chestguard-skills-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Engine::Log log(Engine::LogLevel::Warning);
        auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", 14);
        store->SetString("Tutorial", "completed");
        store->SetString("UpgradeTutorial", "passed");
        store->SetInt("BoostTutorial", 1);
        store->SetFloat("weapon_cannon", 1.0f);
        store->SetInt("freeze_count", 2);
        store->SetInt("meteor_count", 2);
        store->Save();
    }
    App::RunnerOptions o;
    o.dataDir = dir.string();
    o.seed = 3;
    o.logLevel = Engine::LogLevel::Off;
    o.autoplay = true;
    o.levels = 1;
    testing::internal::CaptureStdout();
    const int status = App::RunHeadless(o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    for (const char* line :
         {"autoplay: skill freeze fired (1 left)", "autoplay: skill freeze fired (0 left)",
          "autoplay: skill meteor fired (1 left)", "autoplay: skill meteor fired (0 left)"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

    // The uses stay unlocked (the key is kept) whatever the next level's shop sells afterwards.
    {
        Engine::Log log(Engine::LogLevel::Warning);
        auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        for (const char* key : {"freeze_count", "meteor_count"})
            EXPECT_TRUE(store->HasKey(key)) << key;
    }

    std::map<std::string, std::vector<int>> counters;
    std::ifstream analytics(dir / "analytics.jsonl");
    ASSERT_TRUE(analytics);
    for (std::string line; std::getline(analytics, line);) {
        if (line.find("\"usedSkills\"") == std::string::npos) continue;
        const nlohmann::json event = nlohmann::json::parse(line);
        const nlohmann::json& data = event.contains("data") ? event["data"] : event["parameters"];
        EXPECT_EQ(data["level"], 16) << line;
        counters[data["skillName"].get<std::string>()].push_back(data["counter"].get<int>());
    }
    EXPECT_EQ(counters, (std::map<std::string, std::vector<int>>{{"freeze", {1, 0}}, {"meteor", {1, 0}}}));
    fs::remove_all(dir);
}

} // namespace
