#include "engine/store/PrefValue.h"

#include <array>
#include <charconv>

namespace Engine {

PrefType PrefValue::Type() const {
    switch (value.index()) {
    case 0:
        return PrefType::Int;
    case 1:
        return PrefType::Float;
    default:
        return PrefType::String;
    }
}

std::string PrefValue::ToString() const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Large enough for any int and for the shortest round-trip form of any float.
    std::array<char, 64> buffer{};
    std::to_chars_result result{};
    if (const auto* number = std::get_if<int>(&value))
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number);
    else
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<float>(value));
    return std::string(buffer.data(), result.ptr);
}

} // namespace Engine
