#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The three kinds of value a preferences key can hold.
enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the prefs shell command prints and accepts.
constexpr std::string_view PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    return "int";
}

// Inverse of PrefTypeName; nothing for any other text.
constexpr std::optional<PrefType> ParsePrefType(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "string") return PrefType::String;
    return std::nullopt;
}

} // namespace Engine
