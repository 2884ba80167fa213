/*
 * Maps a label's colour tags to byte ranges of the text that remains without its tags. A single
 * pass counts the remaining bytes, keeps a stack of open colours, and ends a range at each colour
 * tag and at the end of the text. Values that ParseColor rejects go on the stack as empty entries,
 * so closing tags still pair with their openers.
 */
#include "app/desktop/ui/TextColorRuns.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace App::Desktop {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA" (the alpha is ignored: the label's own alpha applies).
std::optional<Rgb> ParseColor(std::string_view value) {
    // The length is tested first, so front() is not called on an empty value.
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value.front() != '#') return std::nullopt;
    std::uint8_t channels[3];
    for (std::size_t c = 0; c < 3; ++c) {
        const auto hi = Hex(value[1 + 2 * c]);
        const auto lo = Hex(value[2 + 2 * c]);
        if (!hi || !lo) return std::nullopt;
        // Two digits make one channel: "80" gives 8 * 16 + 0 = 128.
        channels[c] = static_cast<std::uint8_t>(*hi * 16 + *lo);
    }
    if (value.size() == 9 && (!Hex(value[7]) || !Hex(value[8]))) return std::nullopt;
    return Rgb{channels[0], channels[1], channels[2]};
}

} // namespace

std::vector<TextColorRun> TextColorRuns::Parse(std::string_view text) {
    static constexpr std::string_view tags[] = {"b", "i", "color", "size"};
    std::vector<TextColorRun> runs;
    // The colours in force; an entry without a value is a tag that did not parse.
    std::vector<std::optional<Rgb>> stack;
    std::size_t out = 0;
    std::size_t runStart = 0;
    // Has to run before the stack changes, because the run ending here takes the colour on top.
    // For "a", a red tag, "bc", its closing tag and "d", the result is one red run from 1 to 3.
    auto closeRun = [&] {
        if (!stack.empty() && stack.back() && out > runStart)
            runs.push_back({runStart, out, stack.back()->r, stack.back()->g, stack.back()->b});
        runStart = out;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                const bool closing = !inside.empty() && inside.front() == '/';
                if (closing) inside.remove_prefix(1);
                const std::size_t eq = inside.find('=');
                const std::string_view name = inside.substr(0, eq);
                if (std::find(std::begin(tags), std::end(tags), name) != std::end(tags)) {
                    if (name == "color") {
                        closeRun();
                        if (closing) {
                            if (!stack.empty()) stack.pop_back();
                        } else {
                            stack.push_back(eq == std::string_view::npos ? std::nullopt
                                                                         : ParseColor(inside.substr(eq + 1)));
                        }
                    }
                    i = close;
                    continue;
                }
            }
        }
        // A '<' with no '>' after it, or with an unknown name, also gets here: it stays in the
        // text, so it counts.
        ++out;
    }
    closeRun();
    return runs;
}

} // namespace App::Desktop
