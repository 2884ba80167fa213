#pragma once

#include "engine/store/PrefType.h"

#include <string>
#include <variant>

namespace Engine {

// One stored preference. The type is the active alternative, so it can never disagree with the value.
struct PrefValue {
    std::variant<int, float, std::string> value;

    PrefType Type() const;
    // For display: ints in decimal, floats in the shortest text that reads back to the same float
    // ("0.1", "inf", "nan"), strings as they are.
    std::string ToString() const;

    // Floats compare as floats: 0.0 equals -0.0 and NaN equals nothing.
    bool operator==(const PrefValue&) const = default;
};

} // namespace Engine
