#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace App::Desktop {

// The colour tags of a label ("<color=#RRGGBB>" or "<color=#RRGGBBAA>", up to "</color>" or the end;
// nested tags restore the outer colour when they close) as byte ranges of the label's text once its
// tags are stripped (TextCache::StripTags walks the text the same way). A tag whose colour does not
// parse still goes from the text but colours nothing.
struct TextColorRun {
    std::size_t begin = 0; // bytes of the stripped text, end exclusive
    std::size_t end = 0;
    std::uint8_t r = 255, g = 255, b = 255;
};

class TextColorRuns {
public:
    static std::vector<TextColorRun> Parse(std::string_view text);
};

} // namespace App::Desktop
