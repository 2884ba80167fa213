// Checks whole headless runs of the shipped game: from an empty data folder the loading bar fills and
// the tutorial loads; started without weapons the crowd walks to the chest and the level is lost
// once, reported to analytics; the same seed gives the same lines; a second run continues.
#include "app/headless/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

struct RunResult {
    std::string out;
    int status = 0;
};

RunResult RunGame(const std::filesystem::path& dir, std::vector<std::string> extra = {}) {
    App::RunnerOptions o;
    o.dataDir = dir.string();
    o.seed = 5;
    o.seconds = 30;
    o.logLevel = Engine::LogLevel::Off;
    o.startWithoutWeapons = std::find(extra.begin(), extra.end(), "start") != extra.end();
    testing::internal::CaptureStdout();
    RunResult r;
    r.status = App::RunHeadless(o);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("chestguard-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(HeadlessRun, FirstStartFillsTheBarAndLoadsTheTutorial) {
    RunResult r = RunGame(dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("loading [##########] 100%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level loaded: tutorial (level 1)"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    EXPECT_NE(Read(dir / "analytics.jsonl").find("BannerShow"), std::string::npos);
}

TEST_F(HeadlessRun, WithoutWeaponsTheCrowdReachesTheChestAndTheLevelIsLostOnce) {
    RunResult first = RunGame(dir / "a", {"start"});
    EXPECT_NE(first.out.find("roster: start"), std::string::npos) << first.out;
    const auto lose = first.out.find("roster: lose");
    ASSERT_NE(lose, std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("roster: lose", lose + 1), std::string::npos);
    EXPECT_EQ(first.out.find("roster: win"), std::string::npos);
    const std::string analytics = Read(dir / "a" / "analytics.jsonl");
    EXPECT_NE(analytics.find(R"js("call":"LevelFailed","tag":"tutorial (1)","level":1)js"), std::string::npos)
        << analytics;

    RunResult again = RunGame(dir / "b", {"start"});
    EXPECT_EQ(first.out, again.out); // one seed, one story

    RunResult next = RunGame(dir / "a", {"start"}); // the stored level is kept after a loss
    EXPECT_NE(next.out.find("level loaded: tutorial (level 1)"), std::string::npos) << next.out;
}

} // namespace
