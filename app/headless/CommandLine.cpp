/*
 * Turns argv into RunnerOptions in stages. CLI11 first fills plain fields directly and keeps the
 * whole-number flags as text; the checks after cli.parse then convert that text, test ranges and
 * refuse flags that contradict each other. They stop at the first failure, so one line is written
 * for one mistake, and `options` may then be partly filled and should not be used. The log level
 * and the prefs arguments are taken last, once everything else has passed.
 */
#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

namespace App {

namespace {

// The longest run a flag may ask for: a million levels, or 10^9 s of game time (about 31 years);
// below these every frame count the runners derive (levels × an hour of frames at the smallest
// --dt, seconds / dt) stays far inside an int64.
constexpr std::int64_t MaxLevels = 1'000'000;
// At a --dt of 0.0001 this gives 10^13 frames. An hour of frames is 3.6 × 10^7, so a million
// levels give 3.6 × 10^13, while an int64 holds about 9.2 × 10^18.
constexpr double MaxSeconds = 1e9;

// A whole decimal number that fits T exactly: no sign for unsigned types, no "+", no spaces, no
// other base (the library's own conversion wraps "-1" and clamps what is past the range).
template <typename T> bool ParseWhole(const std::string& text, T& out) {
    // Parsed into a local first, so `out` keeps its old value when the text is refused.
    T value{};
    // from_chars stops at the first character that does not fit and reports where. "12x" yields 12
    // with `end` at the "x", so only the comparison of `end` with the end of the text refuses it;
    // "-1" for an unsigned T and values past the range come back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

int ParseCommandLine(int argc, const char* const* argv, RunnerOptions& options, std::ostream& out,
                     std::ostream& err) {
    CLI::App cli{"Chestguard: a casual 3D tower-defence game.", "chestguard"};
    std::string logLevel = "info";
    // These stay text until cli.parse is done. Whether a flag was given is asked of its count(),
    // not of its text, so an empty value is still checked and refused.
    std::string framesText, seedText, levelsText, hashEveryText;

    cli.add_flag("--headless", options.headless,
                 "Run without a window (a build without the desktop front-end always does)");
    CLI::Option* framesFlag = cli.add_option("--frames", framesText, "Stop after N frames (N > 0)");
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time (0 < S <= 1e9)");
    cli.add_option("--dt", options.dt, "Fixed frame duration in seconds for headless runs (0.0001 to 1)")
        ->capture_default_str();
    CLI::Option* seedFlag = cli.add_option(
        "--seed", seedText, "Seed both random generators, 0 to 2^64-1 (default: from the clock)");
    CLI::Option* dataDirFlag = cli.add_option(
        "--data-dir", options.dataDir,
        "Folder of the preferences store and logs (default: $CHESTGUARD_DATA_DIR, else the XDG data "
        "folder)");
    // This check runs inside cli.parse and asks only that the folder exists; CheckRunFolders later
    // looks for the start scene in it.
    cli.add_option("--content-dir", options.contentDir, "Play this content folder instead of the shipped one")
        ->check(CLI::ExistingDirectory);
    // A name outside this list already fails in cli.parse, so ParseLogLevel at the end sees only
    // these. A new level name has to be added here too.
    cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}))
        ->capture_default_str();
    cli.add_option(
        "--remote", options.remote,
        "Set a remote flag for this run, NAME=VALUE (Harder, ExtendedEdition, GreedyMode, MoreAds, "
        "SpinIsEnabled, ...); repeatable");
    cli.add_option("--remote-config", options.remoteConfigFile, "Read remote flags from a JSON file");
    cli.add_option("--ads", options.ads, "How the stand-in ads behave: ready, unavailable or skip")
        ->check(CLI::IsMember({"ready", "unavailable", "skip"}))
        ->capture_default_str();
    cli.add_option("--ad-setting", options.adSettings,
                   "A setting of the stand-in ads SDK, NAME=VALUE (initFrames, closeDelayFrames, banner, "
                   "interstitial, rewarded, place.<placement>); repeatable");
    cli.add_flag("--check-content", options.checkContent,
                 "Load every content file, print every error found, and exit (status 1 when any)");
    cli.add_flag("--start-without-weapons", options.startWithoutWeapons,
                 "Start each level as soon as its scene is ready, as the stands would once filled");
    cli.add_flag(
        "--autoplay", options.autoplay,
        "Play like a person: pick weapons, tap stands, upgrade between levels, go on after each level");
    CLI::Option* levelsFlag =
        cli.add_option("--levels", levelsText,
                       "With --autoplay: play this many levels (1 to 1000000), then exit (default 1)");
    CLI::Option* hashEveryFlag = cli.add_option(
        "--hash-every", hashEveryText,
        "Print a checksum of the simulation (positions, lives, counters, money) every N damage ticks");
    cli.add_flag("--offline", options.offline, "Run as if the device had no internet connection");
    CLI::Option* recordFlag = cli.add_option(
        "--record", options.recordFile,
        "Write the run's pointer input, seed, stored progress at the start and checksums to FILE (headless)");
    CLI::Option* replayFlag = cli.add_option(
        "--replay", options.replayFile,
        "Play a run recorded with --record back from the same stored progress and compare its checksums; "
        "the first that differs is printed (status 4)");
    cli.add_flag("--lifecycle-demo", options.lifecycleDemo,
                 "Run a small scene whose component logs each lifecycle callback");

    CLI::App* prefs =
        cli.add_subcommand("prefs", "Inspect or edit the saved progress: list | get KEY | set KEY "
                                    "VALUE [--type int|float|string] | delete KEY | delete --all");
    // Together these two leave the words after "prefs" unparsed: "prefs set KEY 5 --type int"
    // keeps "--type" and "int" as plain arguments instead of failing on an unknown flag. Flags
    // meant for the game itself therefore go before "prefs".
    prefs->allow_extras();
    prefs->prefix_command();

    try {
        // CLI11 reports a request for help as an exception too, of a type derived from ParseError.
        // The help handlers must stay ahead of the general one, or help would come out as an error
        // line on `err`.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "chestguard: " << e.what() << " (see --help)\n";
        // CLI11 has a separate code for each kind of error; every non-zero one becomes 2, the same
        // status the checks below return.
        return e.get_exit_code() == 0 ? 0 : 2;
    }
    // Ranges are checked here so that each error is one plain line.
    if (framesFlag->count() > 0) {
        std::int64_t frames = 0;
        // "1e3" is refused here, since parsing stops at the "e"; "0" and "-5" parse but fail the
        // second test.
        if (!ParseWhole(framesText, frames) || frames <= 0) {
            err << "chestguard: --frames must be a whole number from 1 to 9223372036854775807 (see --help)\n";
            return 2;
        }
        options.frames = frames;
    }
    if (seedFlag->count() > 0) {
        std::uint64_t seed = 0;
        if (!ParseWhole(seedText, seed)) {
            err << "chestguard: --seed must be a whole number from 0 to 18446744073709551615 (see --help)\n";
            return 2;
        }
        options.seed = seed;
    }
    if (levelsFlag->count() > 0) {
        std::int64_t levels = 0;
        if (!ParseWhole(levelsText, levels) || levels <= 0 || levels > MaxLevels) {
            err << "chestguard: --levels must be a whole number from 1 to " << MaxLevels << " (see --help)\n";
            return 2;
        }
        options.levels = levels;
    }
    // The count comes first because without the flag the text is empty, which ParseWhole refuses;
    // the default in options.hashEvery then stays as it is.
    if (hashEveryFlag->count() > 0 &&
        (!ParseWhole(hashEveryText, options.hashEvery) || options.hashEvery < 0)) {
        err << "chestguard: --hash-every must be a whole number, 0 or above (see --help)\n";
        return 2;
    }
    // An empty name, for example from an unset shell variable, is refused rather than passed on.
    if (dataDirFlag->count() > 0 && options.dataDir.empty()) {
        err << "chestguard: --data-dir must name a folder (see --help)\n";
        return 2;
    }
    if (options.levels && !options.autoplay) {
        err << "chestguard: --levels needs --autoplay (see --help)\n";
        return 2;
    }
    if (options.autoplay && options.startWithoutWeapons) {
        err << "chestguard: --autoplay and --start-without-weapons cannot be used together (see --help)\n";
        return 2;
    }
    // Further on, here and in RunHeadless, an empty file name means that the flag was not given.
    // Without this check such a run would go ahead without recording or replaying.
    if ((recordFlag->count() > 0 && options.recordFile.empty()) ||
        (replayFlag->count() > 0 && options.replayFile.empty())) {
        err << "chestguard: --record and --replay must name a file (see --help)\n";
        return 2;
    }
    // RunHeadless copies only options.remote into the recording, so flags read from a config file
    // would be missing when it is replayed.
    if (!options.recordFile.empty() && !options.remoteConfigFile.empty()) {
        err << "chestguard: --record keeps remote flags given with --remote, not --remote-config (see "
               "--help)\n";
        return 2;
    }
    // RunHeadless overwrites the seed, checksum interval, remote flags and the like with those of
    // the file, so giving them here would have no effect. --levels needs no entry: it was refused
    // above unless --autoplay is set, and that is refused here. --dt and --ads are let through and
    // replaced by the file's values.
    if (!options.replayFile.empty() &&
        (!options.recordFile.empty() || options.autoplay || options.startWithoutWeapons ||
         seedFlag->count() > 0 || framesFlag->count() > 0 || options.seconds || hashEveryFlag->count() > 0 ||
         !options.remote.empty() || !options.remoteConfigFile.empty() || !options.adSettings.empty() ||
         options.offline)) {
        err << "chestguard: --replay takes the run's flags from its file: it cannot go with --record, "
               "--autoplay, --start-without-weapons, --seed, --frames, --seconds, --hash-every, --remote, "
               "--remote-config, --ad-setting or --offline (see --help)\n";
        return 2;
    }
    // Written as "not inside the range" so that NaN is refused as well: each comparison with NaN
    // is false, and a test for "outside" would let it pass.
    if (options.seconds && !(*options.seconds > 0.0 && *options.seconds <= MaxSeconds)) {
        err << "chestguard: --seconds must be above 0 and at most 1e9 (see --help)\n";
        return 2;
    }
    // The same form keeps NaN out. The lower bound also matters to RunHeadless, which divides by
    // dt to get its frame counts.
    if (!(options.dt >= 1e-4 && options.dt <= 1.0)) {
        err << "chestguard: --dt must be between 0.0001 and 1 second (see --help)\n";
        return 2;
    }
    Engine::ParseLogLevel(logLevel, options.logLevel);
    if (prefs->parsed()) {
        options.prefsCommand = true;
        // For "prefs get KEY" this holds "get" and "KEY"; they are not checked here.
        options.prefsArgs = prefs->remaining();
    }
    return -1;
}

} // namespace App
