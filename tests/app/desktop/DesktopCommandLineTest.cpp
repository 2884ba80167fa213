// Checks the window's flags: they are taken out before the run's own flags are parsed, bad values
// end with status 2 and one line, and a screenshot cannot be asked of a headless run.
#include "app/desktop/DesktopCommandLine.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// What one parse leaves behind, so a test can check the status, both option sets and the printed
// text together. The text is copied out of the local streams before they go.
struct Parsed {
    // -1 when the run may go on, 0 after the help, 2 after a bad command line.
    int status;
    App::RunnerOptions options;
    App::Desktop::DesktopOptions desktop;
    std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
    // The parser takes argc and argv as main gets them, with the program's name first. `args` is a
    // copy, so the caller's list still begins with its own first flag.
    args.insert(args.begin(), "chestguard");
    Parsed p;
    std::ostringstream out, err;
    p.status = App::Desktop::ParseDesktopCommandLine(static_cast<int>(args.size()), args.data(), p.options,
                                                     p.desktop, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(DesktopCommandLine, TakesTheWindowFlagsAndPassesTheRest) {
    Parsed p = Parse({"--screenshot", "shot.png", "--frames", "90", "--autoplay", "--seed=7", "--window",
                      "300x500", "--hidden"});
    EXPECT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.desktop.screenshot, "shot.png");
    EXPECT_EQ(p.desktop.width, 300);
    EXPECT_EQ(p.desktop.height, 500);
    EXPECT_TRUE(p.desktop.hidden);
    EXPECT_FALSE(p.desktop.headless);
    // A flag that did not get through reads as 0 here and fails against 90.
    EXPECT_EQ(p.options.frames.value_or(0), 90);
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.seed.value_or(0), 7u);

    Parsed equals = Parse({"--screenshot=a.png"});
    EXPECT_EQ(equals.desktop.screenshot, "a.png");
}

TEST(DesktopCommandLine, BadValuesEndWithOneLine) {
    // In order: a value left out, a size that is no size, a well-formed size that is still
    // refused, two flags that exclude each other, and an unknown flag.
    for (auto args : std::vector<std::vector<const char*>>{{"--screenshot"},
                                                           {"--window", "wide"},
                                                           {"--window", "10x10"},
                                                           {"--screenshot", "a.png", "--headless"},
                                                           {"--no-such-flag"}}) {
        Parsed p = Parse(args);
        EXPECT_EQ(p.status, 2) << args.front();
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    }
}

TEST(DesktopCommandLine, HelpListsTheWindowFlags) {
    Parsed p = Parse({"--help"});
    EXPECT_EQ(p.status, 0);
    EXPECT_NE(p.out.find("--screenshot FILE.png"), std::string::npos);
    EXPECT_NE(p.out.find("--frames"), std::string::npos);
}

} // namespace
