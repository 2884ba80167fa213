// Checks how a label's colour tags become coloured byte ranges of the text drawn (the text with its
// tags stripped): the upgrade panel's "<name> <color=#RRGGBB><value>" colours the value to the end,
// a closed tag ends its colour, nested tags give the outer colour back, and tags whose colour does not
// parse colour nothing while the text still loses them.
#include "app/desktop/ui/TextColorRuns.h"

#include "app/desktop/ui/TextCache.h"

#include <gtest/gtest.h>

namespace {

using App::Desktop::TextColorRun;
using App::Desktop::TextColorRuns;

struct RunsCase {
    const char* text;
    const char* stripped;
    std::vector<TextColorRun> runs;
};

TEST(TextColorRuns, TagsBecomeRangesOfTheStrippedText) {
    const RunsCase cases[] = {
        {"DAMAGE <color=#FF0000>12", "DAMAGE 12", {{7, 9, 255, 0, 0}}},
        {"a <color=#00ff80>b</color> c", "a b c", {{2, 3, 0, 255, 128}}},
        {"<color=#112233>x<color=#445566AA>y</color>z</color>",
         "xyz",
         {{0, 1, 0x11, 0x22, 0x33}, {1, 2, 0x44, 0x55, 0x66}, {2, 3, 0x11, 0x22, 0x33}}},
        {"<b>bold</b> <color=red>n</color>", "bold n", {}},
        {"<color=#12345>n", "n", {}},
        {"no tags", "no tags", {}},
        {"<color=#FFFFFF></color>", "", {}},
    };
    for (const RunsCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(App::Desktop::TextCache::StripTags(c.text), c.stripped);
        const std::vector<TextColorRun> runs = TextColorRuns::Parse(c.text);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].begin, c.runs[i].begin);
            EXPECT_EQ(runs[i].end, c.runs[i].end);
            EXPECT_EQ(runs[i].r, c.runs[i].r);
            EXPECT_EQ(runs[i].g, c.runs[i].g);
            EXPECT_EQ(runs[i].b, c.runs[i].b);
        }
    }
}

} // namespace
