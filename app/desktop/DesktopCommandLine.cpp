/*
 * Splits the command line between the window and the shared headless parser. The window's own
 * flags are consumed here into DesktopOptions, while all other words are kept in order and handed
 * to ParseCommandLine, whose status decides what happens next. Its status passes through when it
 * is 0 or more. The check that needs both halves, a screenshot together with --headless, comes
 * last.
 */
#include "app/desktop/DesktopCommandLine.h"

#include "app/headless/CommandLine.h"

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace App::Desktop {

namespace {

constexpr const char* WindowHelp =
    "Window (the desktop game, the default without --headless):\n"
    "  --screenshot FILE.png   Render the last frame (--frames N, default 1) to a PNG and exit\n"
    "  --window WxH            Window size in screen points (default 540x960)\n"
    "  --hidden                Never show the window (screenshots, tests)\n";

// Splits at the first x, so "540x960" gives 540 and 960. Each half must be a number to its last
// character: "540x960x2" fails because "960x2" leaves a rest. The width may already be written
// when the height fails, so a false result has to end the parse.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& v) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size() && v >= 64 && v <= 8192;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

} // namespace

int ParseDesktopCommandLine(int argc, const char* const* argv, RunnerOptions& options,
                            DesktopOptions& desktop, std::ostream& out, std::ostream& err) {
    std::vector<const char*> rest;
    bool help = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After a subcommand ("prefs ...") everything belongs to it.
        if (i > 0 && !arg.starts_with("-")) {
            const std::string_view previous = argv[i - 1];
            // The word counts as the subcommand only when the word before it does not start with
            // "--"; otherwise it may be that flag's value.
            if (arg == "prefs" && !previous.starts_with("--")) {
                for (; i < argc; ++i)
                    rest.push_back(argv[i]);
                break;
            }
        }
        // Returns 1 when the flag and its value were taken, 0 when this is another word, and −1
        // when the flag is the last word. The two-word form also moves i past the value. Testing
        // for '=' right after the flag keeps a longer flag with the same beginning from matching.
        auto value = [&](std::string_view flag, std::string& into) {
            if (arg == flag) {
                if (i + 1 >= argc) return -1;
                into = argv[++i];
                return 1;
            }
            if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
                into = std::string(arg.substr(flag.size() + 1));
                return 1;
            }
            return 0;
        };
        std::string text;
        if (int r = value("--screenshot", text); r != 0) {
            if (r < 0 || text.empty()) {
                err << "chestguard: --screenshot needs a file name (see --help)\n";
                return 2;
            }
            desktop.screenshot = text;
            continue;
        }
        if (int r = value("--window", text); r != 0) {
            if (r < 0 || !ParseSize(text, desktop.width, desktop.height)) {
                err << "chestguard: --window must be WIDTHxHEIGHT, each 64 to 8192 (see --help)\n";
                return 2;
            }
            continue;
        }
        if (arg == "--hidden") {
            desktop.hidden = true;
            continue;
        }
        // These two are noted but still passed on, since the shared parser has to see them too.
        if (arg == "--help" || arg == "-h") help = true;
        if (arg == "--headless") desktop.headless = true;
        rest.push_back(argv[i]);
    }
    const int status = ParseCommandLine(static_cast<int>(rest.size()), rest.data(), options, out, err);
    if (help && status == 0) out << "\n" << WindowHelp;
    if (status >= 0) return status;
    if (!desktop.screenshot.empty() && desktop.headless) {
        err << "chestguard: --screenshot needs the window; it cannot be used with --headless (see --help)\n";
        return 2;
    }
    return -1;
}

} // namespace App::Desktop
