// Checks the autoplay's use of the HUD widgets on the shipped game: from an empty data folder it
// boosts columns through their buttons once the boost buttons exist (from the fourth level on, none
// before).
#include "app/headless/HeadlessRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

TEST(WidgetPlayer, BoostsColumnsThroughTheirButtonsFromTheFourthLevel) {
    const auto data =
        std::filesystem::temp_directory_path() / ("chestguard-widgets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    App::RunnerOptions o;
    o.dataDir = data.string();
    o.seed = 7;
    o.logLevel = Engine::LogLevel::Off;
    o.autoplay = true;
    o.levels = 5;
    testing::internal::CaptureStdout();
    const int status = App::RunHeadless(o);
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(data);
    ASSERT_EQ(status, 0) << out;

    int boosts = 0;
    int level = 0; // the level being played: one more than the last level line's number once it is won
    bool boostBeforeFourth = false;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("level ", 0) == 0 && line.find(": win") != std::string::npos)
            level = std::stoi(line.substr(6)) + 1;
        if (line.rfind("autoplay: boost Stand", 0) == 0) {
            ++boosts;
            if (level < 4) boostBeforeFourth = true;
        }
    }
    EXPECT_GT(boosts, 0) << out;
    EXPECT_FALSE(boostBeforeFourth) << out;
}

} // namespace
