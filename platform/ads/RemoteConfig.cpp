/*
 * Turns name and integer pairs, from JSON or from NAME=VALUE strings, into values of a
 * ZorvikGameConfig. Both routes work on a copy of the caller's record, look each name up with
 * Find, check the value and write it through the returned pointer. The copy replaces the caller's
 * record only after the last entry has passed, so an early return leaves it untouched. A file is
 * read whole and takes the JSON text route.
 */
#include "platform/ads/RemoteConfig.h"

#include "engine/content/JsonText.h"

#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Platform {

namespace {

// Both branches return text, which is why the callers dereference the result without testing it.
std::optional<std::string> UnknownName(std::string_view name) {
    if (name == "AdditionalSounds" || name == "ShowAllWeaponsFromBeginning")
        return fmt::format("'{}' is fixed by the game and is not a remote setting", name);
    return fmt::format("unknown name '{}' (known: {})", name, RemoteConfig::KnownNames());
}

// The library's type_name() says "number" for integers and fractions alike, so 1.5 would be
// reported as "must be an integer, got number".
std::string_view JsonTypeName(const nlohmann::json& value) {
    if (value.is_number_float()) return "a fraction";
    return value.type_name();
}

} // namespace

// The last two names are not in Fields(); they are the flag names that Find accepts besides the
// record names.
std::string RemoteConfig::KnownNames() {
    std::string out;
    for (const auto& field : ZorvikGameConfig::Fields()) {
        if (!out.empty()) out += ", ";
        out += field.name;
    }
    return out + ", GreedyMode, SpinIsEnabled";
}

std::optional<std::string> RemoteConfig::ApplyOverrides(const std::vector<std::string>& assignments,
                                                        ZorvikGameConfig& config) {
    ZorvikGameConfig result = config;
    for (const std::string& text : assignments) {
        // Splits at the first '=', so "Harder=1=2" has the value "1=2", which the end check below
        // refuses.
        const auto eq = text.find('=');
        if (eq == std::string::npos) return fmt::format("remote override '{}': expected NAME=VALUE", text);
        const std::string_view name = std::string_view(text).substr(0, eq);
        const std::string_view value = std::string_view(text).substr(eq + 1);
        if (name.empty()) return fmt::format("remote override '{}': the name is empty", text);
        int* field = result.Find(name);
        if (!field) return fmt::format("remote override '{}': {}", text, *UnknownName(name));
        int parsed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // from_chars stops at the first character it cannot use: "12x" parses as 12 but ends
        // early. An overflowing "99999999999" consumes all its digits and passes on to the range
        // check.
        if (value.empty() || error == std::errc::invalid_argument || end != value.data() + value.size())
            return fmt::format("remote override '{}': the value must be an integer", text);
        if (error == std::errc::result_out_of_range)
            return fmt::format("remote override '{}': the value is out of the int range", text);
        *field = parsed;
    }
    config = result;
    return std::nullopt;
}

std::optional<std::string> RemoteConfig::ApplyJsonText(std::string_view text, std::string_view source,
                                                       ZorvikGameConfig& config) {
    nlohmann::json root;
    if (std::string error = Engine::ParseJsonText(text, root); !error.empty())
        return fmt::format("remote config {}: not valid JSON ({})", source, error);
    if (!root.is_object())
        return fmt::format("remote config {}: expected a JSON object of names to integers, got {}", source,
                           root.type_name());
    ZorvikGameConfig result = config;
    for (const auto& [name, value] : root.items()) {
        int* field = result.Find(name);
        if (!field) return fmt::format("remote config {}: {}", source, *UnknownName(name));
        // Judged by how the number is written: 1.0 is held as a float and refused.
        if (!value.is_number_integer())
            return fmt::format("remote config {}: '{}' must be an integer, got {}", source, name,
                               JsonTypeName(value));
        // The parser holds non-negative integers as unsigned. Reading 18446744073709551615 as
        // int64_t would give -1 and pass, so each signedness is compared in its own type.
        const bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!inRange) return fmt::format("remote config {}: '{}' is out of the int range", source, name);
        *field = static_cast<int>(value.get<std::int64_t>());
    }
    config = result;
    return std::nullopt;
}

std::optional<std::string> RemoteConfig::ApplyJsonFile(const std::filesystem::path& file,
                                                       ZorvikGameConfig& config) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fmt::format("remote config {}: cannot be opened", file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ApplyJsonText(text.str(), file.string(), config);
}

} // namespace Platform
