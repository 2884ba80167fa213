// Checks that a run refuses folders it cannot play with, in one line and status 1 before anything is
// played or written: a data folder that cannot be written (a file, a folder under a file, /proc), a
// content folder without content; and that a run whose content fails to load (a broken chest
// template) prints the errors and ends with status 1 instead of crashing or idling.
#include "app/headless/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct RunResult {
    std::string out;
    std::string err;
    int status = 0;
};

RunResult RunGame(App::RunnerOptions o) {
    o.seed = 5;
    o.seconds = 30;
    o.logLevel = Engine::LogLevel::Off;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunResult r;
    r.status = App::RunHeadless(o);
    r.err = testing::internal::GetCapturedStderr();
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

class RunFolders : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("chestguard-folders-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(RunFolders, AnUnwritableDataFolderIsRefusedBeforePlaying) {
    std::ofstream(dir / "file") << "not a folder";
    for (const std::filesystem::path& data :
         {dir / "file", dir / "file" / "under", std::filesystem::path("/proc")}) {
        SCOPED_TRACE(data.string());
        App::RunnerOptions o;
        o.dataDir = data.string();
        const RunResult r = RunGame(o);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("chestguard: the data folder '" + data.string() + "' ", 0), 0u) << r.err;
        EXPECT_EQ(r.out.find("level loaded"), std::string::npos) << r.out;
    }
}

TEST_F(RunFolders, AContentFolderWithoutContentIsRefused) {
    std::filesystem::create_directories(dir / "empty");
    for (const std::filesystem::path& content : {dir / "empty", std::filesystem::path("/etc")}) {
        SCOPED_TRACE(content.string());
        App::RunnerOptions o;
        o.dataDir = (dir / "data").string();
        o.contentDir = content.string();
        const RunResult r = RunGame(o);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "chestguard: the content folder '" + content.string() +
                             "' holds no game content (no scenes/start.json)\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    }
}

// The shipped game with its golden chest template broken: the level's chest cannot be built.
TEST_F(RunFolders, AContentErrorEndsTheRunWithItsMessage) {
    const std::filesystem::path content = dir / "copy" / "content";
    std::filesystem::create_directories(content.parent_path());
    std::filesystem::copy(CHESTGUARD_SOURCE_DIR "/content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "templates/chests/chest_golden.json", std::ios::trunc) << R"({"name": )";
    App::RunnerOptions o;
    o.dataDir = (dir / "data").string();
    o.contentDir = content.string();
    o.startWithoutWeapons = true;
    const RunResult r = RunGame(o);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find("chestguard: content error: content/templates/chests/chest_golden.json: malformed JSON"),
        std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("chestguard: the run stops: the content has errors"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("roster: start"), std::string::npos) << r.out;
}

} // namespace
