#pragma once

#include <cstdint>

namespace Weapons {

// How the target manager picks the characters it hands to a weapon. Values are stored in content.
enum class TargetingType : std::int32_t {
    // The single nearest candidate, with no range bound.
    Closest = 0,
    // The single farthest candidate within twice the weapon's radius.
    Further = 1,
    // One candidate drawn at random among those within the radius.
    Random = 2,
    // Up to targetCount candidates drawn at random among those within the radius.
    MultipleRandom = 3,
    // The targetCount nearest candidates (no range bound), in random order.
    MultipleClosest = 4,
};

} // namespace Weapons
