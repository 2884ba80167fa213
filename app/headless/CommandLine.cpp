/*
 * Declares the command-line flags with CLI11, parses, then checks by hand the numeric ranges and
 * the flags that depend on each other. Flags are bound to the fields of RunnerOptions, so a field
 * may already have changed when an error status is returned; a caller should use the options only
 * after −1. The log level and the prefs arguments are the exception, copied over once the last
 * check has passed. Help goes to `out`, errors to `err`.
 */
#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <sstream>

namespace App {

int ParseCommandLine(int argc, const char* const* argv, RunnerOptions& options, std::ostream& out,
                     std::ostream& err) {
    CLI::App cli{"Chestguard: a casual 3D tower-defence game.", "chestguard"};
    // Kept as text so that IsMember can check the word itself; it becomes an Engine::LogLevel only
    // at the end.
    std::string logLevel = "info";

    cli.add_flag("--headless", options.headless,
                 "Run without a window (a build without the desktop front-end always does)");
    cli.add_option("--frames", options.frames, "Stop after N frames (N > 0)");
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time (S > 0)");
    // capture_default_str records the value the field holds at this moment for the help text, so
    // the options must arrive here with their defaults in place.
    cli.add_option("--dt", options.dt, "Fixed frame duration in seconds for headless runs (0.0001 to 1)")
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "Seed both random generators (default: from the clock)");
    cli.add_option(
        "--data-dir", options.dataDir,
        "Folder of the preferences store and logs (default: $CHESTGUARD_DATA_DIR, else the XDG data "
        "folder)");
    cli.add_option("--content-dir", options.contentDir, "Play this content folder instead of the shipped one")
        ->check(CLI::ExistingDirectory);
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
    // The field is an optional without a value, which lets the checks below tell an omitted
    // --levels from a given one; RunHeadless turns the omitted one into 1.
    cli.add_option("--levels", options.levels,
                   "With --autoplay: play this many levels, then exit (default 1)");
    cli.add_option(
        "--hash-every", options.hashEvery,
        "Print a checksum of the simulation (positions, lives, counters, money) every N damage ticks");
    cli.add_flag("--offline", options.offline, "Run as if the device had no internet connection");
    cli.add_flag("--lifecycle-demo", options.lifecycleDemo,
                 "Run a small scene whose component logs each lifecycle callback");

    CLI::App* prefs =
        cli.add_subcommand("prefs", "Inspect or edit the saved progress: list | get KEY | set KEY "
                                    "VALUE [--type int|float|string] | delete KEY | delete --all");
    // With these two settings CLI11 stops interpreting at the first word after prefs that it does
    // not know and keeps the rest as typed. In `prefs set KEY 5 --type int` the `--type` therefore
    // ends up in remaining() instead of being refused as an unknown flag.
    prefs->allow_extras();
    prefs->prefix_command();

    try {
        // Both help requests arrive as exceptions derived from ParseError, so their handlers have
        // to stand before the general one; otherwise --help would be reported as an error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "chestguard: " << e.what() << " (see --help)\n";
        // CLI11 has a different code for each kind of error; whatever is not 0 becomes 2, the same
        // status as the range checks below.
        return e.get_exit_code() == 0 ? 0 : 2;
    }
    // Ranges are checked here so that each error is one plain line.
    if (options.frames && *options.frames <= 0) {
        err << "chestguard: --frames must be a whole number above 0 (see --help)\n";
        return 2;
    }
    if (options.levels && *options.levels <= 0) {
        err << "chestguard: --levels must be a whole number above 0 (see --help)\n";
        return 2;
    }
    // Even --levels 1, which is what autoplay plays by default, is refused on its own, because the
    // test is whether the flag was given.
    if (options.levels && !options.autoplay) {
        err << "chestguard: --levels needs --autoplay (see --help)\n";
        return 2;
    }
    if (options.hashEvery < 0) {
        err << "chestguard: --hash-every must be a whole number, 0 or above (see --help)\n";
        return 2;
    }
    // Both would start the level: one by filling the stands, the other by invoking OnStart itself.
    if (options.autoplay && options.startWithoutWeapons) {
        err << "chestguard: --autoplay and --start-without-weapons cannot be used together (see --help)\n";
        return 2;
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // rejected too. The --dt check below works the same way.
    if (options.seconds && !(*options.seconds > 0.0)) {
        err << "chestguard: --seconds must be above 0 (see --help)\n";
        return 2;
    }
    // Both bounds are accepted. RunHeadless divides by dt to count frames, so zero must not get
    // through.
    if (!(options.dt >= 1e-4 && options.dt <= 1.0)) {
        err << "chestguard: --dt must be between 0.0001 and 1 second (see --help)\n";
        return 2;
    }
    // The result needs no check, since IsMember has already limited the word to the listed names.
    Engine::ParseLogLevel(logLevel, options.logLevel);
    if (prefs->parsed()) {
        options.prefsCommand = true;
        options.prefsArgs = prefs->remaining();
    }
    return -1;
}

} // namespace App
