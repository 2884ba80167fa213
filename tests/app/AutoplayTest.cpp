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
    EXPECT_NE(lines[2].find(": win"), std::string::npos) << lines[2];

    // The next run goes on from the fourth level, with the weapons bought and unlocked by the first.
    RunResult second = Autoplay(dir / "data", 1);
    std::vector<std::string> next = LevelLines(second.out);
    ASSERT_EQ(next.size(), 1u) << second.out;
    EXPECT_EQ(next[0].rfind("level 4 (", 0), 0u) << next[0];
    EXPECT_TRUE(std::regex_search(second.out, std::regex("autoplay: knife \\(level [2-5]\\)"))) << second.out;
    EXPECT_NE(second.out.find("autoplay: cannon (level 2)"), std::string::npos) << second.out;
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
