#pragma once

#include <span>
#include <string_view>

namespace Platform {

// The game configuration record that the SDK fills from the publisher's remote configuration. All
// fields are int flags (1 on, 0 off), in the SDK's order, with the SDK's defaults. The game reads
// greedyMode, spinIsEnabled, ExtendedEdition, Harder and MoreAds; the others are carried.
struct ZorvikGameConfig {
    int enableMainMenu = 1;
    int enableOldUI = 1;
    int enableInterstitials = 1;
    int greedyMode = 0;
    int spinIsEnabled = 0;
    int skillsTutorial = 0;
    int showBiomProgression = 0;
    int showAllWeaponsFromBeginning = 0;
    int unlockFPS = 0;
    int enableAntiAliasing = 0;
    int enableEasyMode = 0;
    int enableAdditionalSounds = 0;
    int oldLevels = 1;
    int ExtendedEdition = 0;
    int Harder = 0;
    int MoreAds = 0;

    struct Field {
        std::string_view name;
        int ZorvikGameConfig::*member;
    };
    // Every field by its record name, in record order.
    static std::span<const Field> Fields();
    // The field named `name` (a record name, or one of the flag names the game reads the record
    // through: GreedyMode, SpinIsEnabled); nullptr for any other name. Case-sensitive.
    int* Find(std::string_view name);

    bool operator==(const ZorvikGameConfig&) const = default;
};

} // namespace Platform
