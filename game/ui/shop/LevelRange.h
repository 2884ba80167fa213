#pragma once

#include "engine/content/FieldTable.h"

#include <tuple>

namespace UI::MiniShop {

// A band of level numbers, both ends included.
struct LevelRange {
    int min = 0;
    int max = 0;

    bool InRange(int level) const { return min <= level && level <= max; }

    // The keyed table keeps its entries ordered by range (lower end first), so walking it in table
    // order meets the lower bands first.
    bool operator<(const LevelRange& o) const { return std::tie(min, max) < std::tie(o.min, o.max); }
    bool operator==(const LevelRange& o) const = default;

    static void Fields(Engine::FieldTable<LevelRange>& t) {
        t.Field("min", &LevelRange::min).Field("max", &LevelRange::max);
    }
};

} // namespace UI::MiniShop
