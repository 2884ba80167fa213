// Checks that a usage error of "chestguard prefs" is refused before the data folder or the store is
// touched: it writes nothing, not even an empty store.
#include "app/headless/PrefsRunner.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

TEST(PrefsRunner, AUsageErrorWritesNothing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chestguard-prefs-usage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"bogus"},
                                               {"get"},
                                               {"list", "x"},
                                               {"set", "money"},
                                               {"set", "money", "x", "--type", "int"},
                                               {"set", "money", "1", "--type", "bool"},
                                               {"delete"}}) {
        App::RunnerOptions o;
        o.dataDir = dir.string();
        o.prefsCommand = true;
        o.prefsArgs = args;
        std::ostringstream out, err;
        EXPECT_EQ(App::RunPrefs(o, out, err), 2) << err.str();
        const std::string message = err.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_FALSE(std::filesystem::exists(dir)) << (args.empty() ? "(none)" : args[0]);
    }
    // A well-formed command still creates the store.
    App::RunnerOptions o;
    o.dataDir = dir.string();
    o.prefsArgs = {"set", "money", "5"};
    std::ostringstream out, err;
    EXPECT_EQ(App::RunPrefs(o, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

} // namespace
