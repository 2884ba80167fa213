// Checks the headless autoplay on the shipped game: from an empty data folder it wins the tutorial
// and the first regular levels with the starting weapon and what it unlocks, keeps its progress,
// money and upgrades for the next run, prints the same lines and checksums for the same seed, and
// loses a level made too hard on purpose (a copy of the content with a far larger crowd).
#include "TooHardContent.h"
#include "app/headless/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

struct RunResult {
    std::string out;
    int status = 0;
};

RunResult Autoplay(const std::filesystem::path& data, int levels, std::int64_t hashEvery = 0,
                   const std::string& contentDir = "") {
    App::RunnerOptions o;
    o.dataDir = data.string();
    o.contentDir = contentDir;
    o.seed = 7;
    o.logLevel = Engine::LogLevel::Off;
    o.autoplay = true;
    o.levels = levels;
    o.hashEvery = hashEvery;
    testing::internal::CaptureStdout();
    RunResult r;
    r.status = App::RunHeadless(o);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

// The "level N (scene): outcome, ..." lines of a run, in order.
std::vector<std::string> LevelLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0 && line.find("): ") != std::string::npos) lines.push_back(line);
    return lines;
}

std::vector<std::string> Matching(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("chestguard-autoplay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(AutoplayRun, WinsTheFirstLevelsFromAnEmptyStoreAndKeepsItsProgress) {
    RunResult first = Autoplay(dir / "data", 3);
    ASSERT_EQ(first.status, 0) << first.out;
    std::vector<std::string> lines = LevelLines(first.out);
    ASSERT_EQ(lines.size(), 3u) << first.out;
    EXPECT_EQ(lines[0].rfind("level 1 (tutorial): win", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2 (", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(": win"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("level 3 (", 0), 0u) << lines[2];
    const bool thirdWon = lines[2].find(": win") != std::string::npos;

    // The next run goes on from the level after the last won one, with the weapons bought and
    // unlocked by the first.
    RunResult second = Autoplay(dir / "data", 1);
    std::vector<std::string> next = LevelLines(second.out);
    ASSERT_EQ(next.size(), 1u) << second.out;
    EXPECT_EQ(next[0].rfind(thirdWon ? "level 4 (" : "level 3 (", 0), 0u) << next[0];
    EXPECT_TRUE(std::regex_search(second.out, std::regex("autoplay: knife \\(level [2-5]\\)"))) << second.out;
    EXPECT_NE(second.out.find("autoplay: cannon (level 2)"), std::string::npos) << second.out;
}

// Twelve levels from an empty store, the victory panel played with taps after every win: each win
// is paid by exactly one prize income, whose amount is what the money rose by, and the next line is
// the next level.
TEST_F(AutoplayRun, EveryWinPaysOnePrizeThroughTheVictoryPanelAndGoesOnToTheNextLevel) {
    RunResult run = Autoplay(dir / "data", 12);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 12u) << run.out;
    EXPECT_FALSE(Matching(run.out, "autoplay: victory: continue").empty()) << run.out;

    // The currency events in order: a prize income lands in full (the next event starts from it).
    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(analytics, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        if (e.value("call", "") == "SoftCurrencyIncome" || e.value("call", "") == "SoftCurrencyOutcome" ||
            e.value("call", "") == "LevelCompleted")
            events.push_back(e);
    }
    const std::set<std::string> prizes{"money_EarnLevelPrize", "money_EarnLevelDoublePrize",
                                       "money_EarnSpinOffer"};
    // A win left by the victory panel's restart (which the autoplay takes now and then, as the seed
    // says) is played again and pays no prize.
    const int restarts = static_cast<int>(Matching(run.out, "autoplay: victory: restart").size());
    int completed = 0, paid = 0, paidSinceCompleted = 0, unpaid = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        if (e["call"] == "LevelCompleted") {
            if (completed > 0 && paidSinceCompleted == 0) ++unpaid;
            if (completed > 0) EXPECT_LE(paidSinceCompleted, 1) << "level completed " << completed;
            ++completed;
            paidSinceCompleted = 0;
            continue;
        }
        if (e["call"] != "SoftCurrencyIncome" || !prizes.contains(e["place"].get<std::string>())) continue;
        ++paid;
        ++paidSinceCompleted;
        EXPECT_GT(e["amount"].get<int>(), 0);
        for (std::size_t j = i + 1; j < events.size(); ++j)
            if (events[j]["call"] != "LevelCompleted") {
                EXPECT_EQ(events[j]["totalBefore"].get<int>(),
                          e["totalBefore"].get<int>() + e["amount"].get<int>());
                break;
            }
    }
    EXPECT_LE(unpaid, restarts);
    int wins = 0, again = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(": win") == std::string::npos) continue;
        ++wins;
        if (i + 1 == lines.size()) continue;
        const int shown = std::stoi(lines[i].substr(6));
        if (lines[i + 1].rfind("level " + std::to_string(shown) + " (", 0) == 0u) {
            ++again;
            continue;
        }
        EXPECT_EQ(lines[i + 1].rfind("level " + std::to_string(shown + 1) + " (", 0), 0u) << lines[i + 1];
    }
    EXPECT_LE(again, restarts);
    EXPECT_EQ(completed, wins);
    EXPECT_EQ(paid, wins - restarts);
}

TEST_F(AutoplayRun, SameSeedSameLinesAndChecksums) {
    RunResult a = Autoplay(dir / "a", 1, 40);
    RunResult b = Autoplay(dir / "b", 1, 40);
    ASSERT_EQ(a.status, 0);
    const auto hashesA = Matching(a.out, "hash ");
    const auto hashesB = Matching(b.out, "hash ");
    ASSERT_FALSE(hashesA.empty()) << a.out;
    EXPECT_EQ(hashesA, hashesB);
    EXPECT_EQ(LevelLines(a.out), LevelLines(b.out));
}

TEST_F(AutoplayRun, LosesALevelMadeTooHard) {
    // A copy of the shipped content whose tutorial sends a crowd no knife can stop.
    const std::filesystem::path content = Testing::WriteTooHardContent(dir);

    RunResult r = Autoplay(dir / "data", 1, 0, content.string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind("level 1 (tutorial): lose, lives 0", 0), 0u) << lines[0];
}

} // namespace
