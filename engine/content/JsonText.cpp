#include "engine/content/JsonText.h"

#include <exception>

namespace Engine {

namespace {

constexpr std::size_t MessageLimit = 200;

// The byte offset of the first bracket that opens a level deeper than MaxJsonDepth, or npos. Strings
// are skipped (with their escapes), so brackets inside them do not count; the text need not be valid.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; authors need the rest.
std::string LibraryMessage(const std::exception& e) {
    std::string text = e.what();
    if (auto close = text.find("] "); text.starts_with("[json.exception") && close != std::string::npos)
        text = text.substr(close + 2);
    if (text.size() > MessageLimit) text = text.substr(0, MessageLimit - 3) + "...";
    return text;
}

void Render(const nlohmann::json& value, std::string& out, std::size_t budget, int depth) {
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    if (out.size() > budget) return;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        if (depth >= 8 && !value.empty()) {
            out += object ? "{...}" : "[...]";
            return;
        }
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) {
                out += nlohmann::json(it.key().substr(0, budget)).dump(-1, ' ', false, replace);
                out += ':';
            }
            Render(*it, out, budget, depth + 1);
        }
        out += object ? '}' : ']';
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const nlohmann::json::string_t&>();
        out += nlohmann::json(text.substr(0, budget)).dump(-1, ' ', false, replace);
        if (text.size() > budget) out += "...";
    } else {
        out += value.dump(-1, ' ', false, replace);
    }
}

} // namespace

std::string ParseJsonText(std::string_view text, nlohmann::json& out) {
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos)
        return "arrays and objects nested deeper than " + std::to_string(MaxJsonDepth) + " levels (at byte " +
               std::to_string(at + 1) + ")";
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error for syntax; out_of_range for a number beyond a double; any other the same way.
        return LibraryMessage(e);
    }
    return "";
}

std::string DescribeJson(const nlohmann::json& value, std::size_t limit) {
    std::string text;
    Render(value, text, limit, 0);
    if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
    return text;
}

} // namespace Engine
