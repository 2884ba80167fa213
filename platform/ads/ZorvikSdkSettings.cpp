/*
 * Decides how an ad at a placement behaves and applies NAME=VALUE overrides to the settings.
 * ApplyOverrides edits a copy and replaces the object after the last assignment has passed, so one
 * bad entry leaves the settings untouched; a later assignment to the same name wins.
 */
#include "platform/ads/ZorvikSdkSettings.h"

#include <charconv>
#include <fmt/format.h>

namespace Platform {

namespace {
constexpr std::string_view placePrefix = "place.";
}

// A placement entry beats the format's behaviour in both directions: "place.shop=ready" makes ads
// available at "shop" even with "rewarded=unavailable". The key carries no format, so one entry
// governs interstitial and rewarded ads there alike.
AdBehaviour ZorvikSdkSettings::ForPlacement(std::string_view place, AdBehaviour format) const {
    const auto found = placements.find(place);
    return found == placements.end() ? format : found->second;
}

std::optional<std::string> ZorvikSdkSettings::ApplyOverrides(const std::vector<std::string>& assignments) {
    ZorvikSdkSettings result = *this;
    for (const std::string& text : assignments) {
        const auto eq = text.find('=');
        if (eq == std::string::npos) return fmt::format("ads setting '{}': expected NAME=VALUE", text);
        const std::string_view name = std::string_view(text).substr(0, eq);
        const std::string_view value = std::string_view(text).substr(eq + 1);
        if (name == "initFrames" || name == "closeDelayFrames") {
            int parsed = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            // "5x" parses as 5 but leaves `end` short of the text's end, and "-1" parses fully, so
            // the end and the sign need their own tests.
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || parsed < 0)
                return fmt::format("ads setting '{}': the value must be an integer of 0 or more", text);
            (name == "initFrames" ? result.initFrames : result.closeDelayFrames) = parsed;
            continue;
        }
        const bool isPlace = name.starts_with(placePrefix);
        if (!isPlace && name != "banner" && name != "interstitial" && name != "rewarded") {
            return fmt::format(
                "ads setting '{}': unknown name '{}' (known: initFrames, closeDelayFrames, banner, "
                "interstitial, rewarded, place.<placement>)",
                text, name);
        }
        // The prefix alone names no placement. In "place.shop=skip" the part after the prefix,
        // "shop", becomes the key and is not checked against a list.
        if (isPlace && name.size() == placePrefix.size())
            return fmt::format("ads setting '{}': the placement name is empty", text);
        const auto behaviour = ParseAdBehaviour(value);
        if (!behaviour)
            return fmt::format("ads setting '{}': the value must be ready, unavailable or skip", text);
        if (isPlace)
            result.placements[std::string(name.substr(placePrefix.size()))] = *behaviour;
        else if (name == "banner")
            result.banner = *behaviour;
        else if (name == "interstitial")
            result.interstitial = *behaviour;
        else
            result.rewarded = *behaviour;
    }
    *this = std::move(result);
    return std::nullopt;
}

} // namespace Platform
