/*
 * Converts ad behaviours to and from their setting texts by exact, case-sensitive comparison; the
 * two functions hold separate lists, so a changed spelling has to be changed in both.
 */
#include "platform/ads/AdBehaviour.h"

namespace Platform {

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text) {
    if (text == "ready") return AdBehaviour::Ready;
    if (text == "unavailable") return AdBehaviour::Unavailable;
    if (text == "skip") return AdBehaviour::Skip;
    return std::nullopt;
}

std::string_view AdBehaviourName(AdBehaviour behaviour) {
    switch (behaviour) {
    case AdBehaviour::Ready:
        return "ready";
    case AdBehaviour::Unavailable:
        return "unavailable";
    case AdBehaviour::Skip:
        return "skip";
    }
    return "ready";
}

} // namespace Platform
