#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// The deepest nesting of arrays and objects a JSON text may have. The shipped content nests 15 deep;
// the cap keeps every recursive walk of a parsed value (the builder, messages, copies) far from the
// end of the stack, whatever a file holds.
inline constexpr int MaxJsonDepth = 100;

// Parses a whole JSON text into `out` and returns "", or returns why it is not valid JSON and leaves
// `out` alone: a syntax error, a number beyond the range of a double ("1e400"), nesting deeper than
// MaxJsonDepth. Never throws; the reason is one line of at most a few hundred characters.
std::string ParseJsonText(std::string_view text, nlohmann::json& out);

// A short compact rendering of a value for messages: at most `limit` characters ("..." ends a cut
// one). Costs O(limit) whatever the size or depth of the value: only what is shown is rendered.
std::string DescribeJson(const nlohmann::json& value, std::size_t limit = 60);

} // namespace Engine
