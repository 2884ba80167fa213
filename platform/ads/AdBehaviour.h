#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// How the ads stand-in answers for one ad format or placement.
enum class AdBehaviour {
    Ready,       // available; a shown ad is watched to the end (rewarded: watched = true)
    Unavailable, // never available; a show request is refused
    Skip,        // available; a shown ad is closed early (rewarded: watched = false)
};

// "ready", "unavailable", "skip"; nothing for any other text.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);
std::string_view AdBehaviourName(AdBehaviour behaviour);

} // namespace Platform
