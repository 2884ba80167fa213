#pragma once

#include "engine/log/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Everything the command line can say about a run.
struct RunnerOptions {
    bool headless = true;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;    // empty: the default data folder
    std::string contentDir; // empty: the shipped content
    Engine::LogLevel logLevel = Engine::LogLevel::Info;
    bool lifecycleDemo = false;
    // Load every content file, report all errors, and exit.
    bool checkContent = false;
    // Start each level as soon as its scene is ready, as the stands would once filled.
    bool startWithoutWeapons = false;
    // Play levels like a person: pick weapons, tap stands, upgrade between levels.
    bool autoplay = false;
    // With autoplay: the number of levels to play before the run ends.
    std::optional<std::int64_t> levels;
    // Print a checksum of the simulation every N damage ticks (0: never).
    std::int64_t hashEvery = 0;
    // The platform reports no internet (ads then count as unavailable).
    bool offline = false;
    // Remote flags (NAME=VALUE) and a remote-configuration JSON file, applied over the defaults.
    std::vector<std::string> remote;
    std::string remoteConfigFile;
    // Behaviour of every ad of the stand-in SDK: "ready", "unavailable" or "skip".
    std::string ads = "ready";
    // Further settings of the stand-in SDK (NAME=VALUE: initFrames, closeDelayFrames, place.<name>, ...).
    std::vector<std::string> adSettings;
    // Write the run's pointer input, seed and checksums to this file when it ends (headless).
    std::string recordFile;
    // Play a recorded run back and compare its checksums (headless; the file sets the seed, --dt,
    // --hash-every, the ads and remote flags).
    std::string replayFile;
    // "chestguard prefs ..." arguments, when that command was given.
    bool prefsCommand = false;
    std::vector<std::string> prefsArgs;
};

// The folder for saved progress and logs: --data-dir, else $CHESTGUARD_DATA_DIR, else
// $XDG_DATA_HOME/chestguard, else ~/.local/share/chestguard.
std::string ResolveDataDir(const std::string& flagValue);

} // namespace App
