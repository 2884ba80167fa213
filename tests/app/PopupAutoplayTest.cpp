// Checks that the headless autoplay meets the popups of the shipped game as a person would and that
// each pays exactly once: started at the level of the donation (number 23) and at that of a
// special-level offer (number 7), it takes the offer with the ad ready, the stored key marks the level, the
// reward appears once among the currency lines, and the money stored at the end is the start plus every
// income less every outcome.
#include "app/headless/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct PopupCase {
    const char* what;
    int gameLevel; // stored before the run: the level played is gameLevel + 2 on screen
    const char* key;
    int keyValue;
    const char* source; // the reward's money source
    int amount;
};

class PopupAutoplay : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupAutoplay, TakesTheOfferAndIsPaidOnce) {
    const PopupCase& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("chestguard-popup-autoplay-" + std::to_string(::getpid()) + "-" + c.key);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Engine::Log log(Engine::LogLevel::Warning);
        auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
        ASSERT_TRUE(store);
        store->SetInt("GameLevel", c.gameLevel);
        store->SetInt("Tutorial", 1);
        store->SetInt("money", 500);
        store->Save();
    }
    App::RunnerOptions o;
    o.dataDir = dir.string();
    o.seed = 5;
    o.logLevel = Engine::LogLevel::Off;
    o.autoplay = true;
    o.levels = 1;
    testing::internal::CaptureStdout();
    const int status = App::RunHeadless(o);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;

    long long balance = 500;
    int rewards = 0;
    std::ifstream analytics(dir / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("call")) continue;
        const std::string call = j["call"].get<std::string>();
        if (call == "SoftCurrencyIncome") balance += j["amount"].get<int>();
        if (call == "SoftCurrencyOutcome") balance -= j["amount"].get<int>();
        if (call == "SoftCurrencyIncome" && j["place"] == c.source) {
            ++rewards;
            EXPECT_EQ(j["amount"].get<int>(), c.amount) << c.what;
        }
    }
    EXPECT_EQ(rewards, 1) << c.what << "\n" << out;
    Engine::Log log(Engine::LogLevel::Warning);
    auto store = Engine::PreferencesStore::Open(dir / "prefs.sqlite3", log);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt(c.key, -1), c.keyValue) << c.what;
    EXPECT_EQ(store->GetInt("money", 0), balance)
        << "every change of the money is one income or outcome line";
    store.reset();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupAutoplay,
                         ::testing::Values(PopupCase{"the donation at level number 23", 21, "PlsDonate", 23,
                                                     "money_EarnRewardedDonation", 2000},
                                           PopupCase{"a special-level offer at level number 7", 5,
                                                     "SpecialOffer", 6, "money_EarnRewardedBonusLevel",
                                                     1000}));

} // namespace
