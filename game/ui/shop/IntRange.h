#pragma once

#include "engine/content/FieldTable.h"

namespace Engine {
class Random;
}

namespace UI::MiniShop {

// A band of counts to draw from, both ends included.
struct IntRange {
    int min = 0;
    int max = 0;

    // A uniformly random integer from min to max (engine random). A reversed range gives min; a max
    // of INT_MAX draws up to INT_MAX − 1.
    int Get(Engine::Random& random) const;

    static void Fields(Engine::FieldTable<IntRange>& t) {
        t.Field("min", &IntRange::min).Field("max", &IntRange::max);
    }
};

} // namespace UI::MiniShop
