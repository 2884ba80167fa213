/*
 * Maps setting names to int members through tables of pointers to members. Find searches the
 * record names and then the aliases, and returns a pointer into the object it was called on, so
 * the pointer is valid only as long as that object.
 */
#include "platform/ads/ZorvikGameConfig.h"

#include <array>

namespace Platform {

namespace {
using C = ZorvikGameConfig;
// A member added to the record stays unknown to Find and Fields until it has a row here. Keep the
// size equal to the rows: a missing row would leave an empty name with a null member.
constexpr std::array<C::Field, 16> fields{{
    {"enableMainMenu", &C::enableMainMenu},
    {"enableOldUI", &C::enableOldUI},
    {"enableInterstitials", &C::enableInterstitials},
    {"greedyMode", &C::greedyMode},
    {"spinIsEnabled", &C::spinIsEnabled},
    {"skillsTutorial", &C::skillsTutorial},
    {"showBiomProgression", &C::showBiomProgression},
    {"showAllWeaponsFromBeginning", &C::showAllWeaponsFromBeginning},
    {"unlockFPS", &C::unlockFPS},
    {"enableAntiAliasing", &C::enableAntiAliasing},
    {"enableEasyMode", &C::enableEasyMode},
    {"enableAdditionalSounds", &C::enableAdditionalSounds},
    {"oldLevels", &C::oldLevels},
    {"ExtendedEdition", &C::ExtendedEdition},
    {"Harder", &C::Harder},
    {"MoreAds", &C::MoreAds},
}};
// The game's flag properties whose names differ from the record field they read.
constexpr std::array<C::Field, 2> flagAliases{{
    {"GreedyMode", &C::greedyMode},
    {"SpinIsEnabled", &C::spinIsEnabled},
}};
} // namespace

std::span<const ZorvikGameConfig::Field> ZorvikGameConfig::Fields() {
    return fields;
}

int* ZorvikGameConfig::Find(std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return &(this->*f.member);
    for (const Field& f : flagAliases)
        if (f.name == name) return &(this->*f.member);
    return nullptr;
}

} // namespace Platform
