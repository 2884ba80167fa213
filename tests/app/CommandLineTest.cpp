// Checks the command line contract: flags parse into options, and an unknown flag or a bad value is
// refused with one line on the error stream and status 2.
#include "app/headless/CommandLine.h"

#include "app/headless/PlatformSetup.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parser's status is handed back unchanged: the tests below expect -1 for an accepted line and
// 2 for a refused one. The error text replaces whatever err held, and the ordinary output is
// dropped.
int Parse(std::vector<std::string> words, App::RunnerOptions& options, std::string& err) {
    std::vector<const char*> argv{"chestguard"};
    // The loop takes each word by reference because argv keeps pointers into the strings; a copy
    // per turn would die with its turn and leave them dangling. The by-value parameter outlives
    // the call below.
    for (auto& w : words)
        argv.push_back(w.c_str());
    std::ostringstream out, errStream;
    // The count includes the program name in argv[0], so {"--bogus"} arrives as 2. No null pointer
    // follows the last word, so the parser has to stop by the count.
    int status = App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, errStream);
    err = errStream.str();
    return status;
}

TEST(CommandLine, FlagsBecomeOptions) {
    App::RunnerOptions o;
    std::string err;
    EXPECT_EQ(Parse({"--headless", "--frames", "120", "--seed", "7", "--dt", "0.02", "--remote", "Harder=1",
                     "--remote", "MoreAds=1", "--ads", "skip", "--log-level", "warning"},
                    o, err),
              -1)
        << err;
    EXPECT_EQ(o.frames.value_or(0), 120);
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    // A repeated flag adds to the list in the order given; a later one does not replace an earlier
    // one.
    EXPECT_EQ(o.remote, (std::vector<std::string>{"Harder=1", "MoreAds=1"}));
    EXPECT_EQ(o.ads, "skip");
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Warning);
}

TEST(CommandLine, BadInputIsOneLineAndStatusTwo) {
    // Some rows hold a value that is fine by itself and is refused for its company: --levels 3
    // lacks --autoplay, and --seed 1 stands beside --replay. Of the long numbers,
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and
    // 18446744073709551616 is 2^64, one more than an unsigned one holds.
    for (std::vector<std::string> words :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--frames", "abc"},
                                               {"--frames", "0"},
                                               {"--dt", "5"},
                                               {"--seconds", "-1"},
                                               {"--ads", "maybe"},
                                               {"--log-level", "loud"},
                                               {"--levels", "3"},
                                               {"--autoplay", "--levels", "0"},
                                               {"--hash-every", "-1"},
                                               {"--autoplay", "--start-without-weapons"},
                                               {"--content-dir", "/nonexistent/chestguard-content"},
                                               // Out of range: refused rather than wrapped or undefined.
                                               {"--frames", "9223372036854775808"},
                                               {"--frames", "-9223372036854775809"},
                                               {"--seconds", "inf"},
                                               {"--seconds", "nan"},
                                               {"--seconds", "1e300"},
                                               {"--seed", "-1"},
                                               {"--seed", "18446744073709551616"},
                                               {"--autoplay", "--levels", "9223372036854775807"},
                                               {"--hash-every", "9223372036854775808"},
                                               {"--data-dir", ""},
                                               // A replay takes its run's flags from its file.
                                               {"--record", ""},
                                               {"--replay", ""},
                                               {"--replay", "r", "--seed", "1"},
                                               {"--replay", "r", "--autoplay"},
                                               {"--replay", "r", "--record", "s"},
                                               {"--replay", "r", "--hash-every", "5"},
                                               {"--replay", "r", "--remote", "Harder=1"},
                                               {"--record", "r", "--remote-config", "flags.json"}}) {
        App::RunnerOptions o;
        std::string err;
        EXPECT_EQ(Parse(words, o, err), 2) << words[0];
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test: a message with the program name further in gives npos and fails.
        EXPECT_EQ(err.rfind("chestguard: ", 0), 0u) << err;
    }
}

TEST(CommandLine, AutoplayFlags) {
    App::RunnerOptions o;
    std::string err;
    EXPECT_EQ(Parse({"--headless", "--autoplay", "--levels", "10", "--hash-every", "50"}, o, err), -1) << err;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels.value_or(0), 10);
    EXPECT_EQ(o.hashEvery, 50);
}

// The option lists are filled directly, without the parser, because the names and values inside
// them are checked by MakeSdkSettings. It returns an error text, or an empty optional on success:
// "Nope=1" fails on its name, "Harder=yes" on its value.
TEST(CommandLine, RemoteFlagsAndAdSettingsAreCheckedBeforeTheRun) {
    struct Case {
        std::vector<std::string> remote, adSettings;
        bool ok;
    };
    for (const Case& c :
         {Case{{"Harder=1", "ExtendedEdition=1"}, {"initFrames=0"}, true}, Case{{"Nope=1"}, {}, false},
          Case{{"Harder=yes"}, {}, false}, Case{{}, {"rewarded=maybe"}, false}}) {
        App::RunnerOptions o;
        o.remote = c.remote;
        o.adSettings = c.adSettings;
        Platform::ZorvikSdkSettings settings;
        auto error = App::MakeSdkSettings(o, "", settings);
        EXPECT_EQ(!error.has_value(), c.ok) << (error ? *error : "");
        // The settings are read for the accepted row alone; after an error nothing is expected of
        // them.
        if (c.ok) {
            EXPECT_EQ(settings.remoteConfig.Harder, 1);
            EXPECT_EQ(settings.initFrames, 0);
        }
    }
}

// Words after "prefs" go to prefsArgs untouched and without "prefs" itself, while options ahead of
// it, here --data-dir, are still parsed as usual.
TEST(CommandLine, PrefsTakesTheRestOfTheLine) {
    App::RunnerOptions o;
    std::string err;
    EXPECT_EQ(Parse({"--data-dir", "/tmp/x", "prefs", "set", "money", "50"}, o, err), -1) << err;
    EXPECT_TRUE(o.prefsCommand);
    EXPECT_EQ(o.prefsArgs, (std::vector<std::string>{"set", "money", "50"}));
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

} // namespace
