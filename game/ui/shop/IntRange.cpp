#include "game/ui/shop/IntRange.h"

#include "engine/random/Random.h"

#include <climits>

namespace UI::MiniShop {

int IntRange::Get(Engine::Random& random) const {
    if (max <= min) return min;
    // Range's upper bound is exclusive: max + 1, with the top of the int range itself left out rather
    // than overflowing.
    const int top = max == INT_MAX ? INT_MAX : max + 1;
    return random.Range(min, top);
}

} // namespace UI::MiniShop
