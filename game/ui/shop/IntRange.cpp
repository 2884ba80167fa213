#include "game/ui/shop/IntRange.h"

#include "engine/random/Random.h"

namespace UI::MiniShop {

int IntRange::Get(Engine::Random& random) const {
    if (max <= min) return min;
    // Range's upper bound is exclusive; max + 1 cannot overflow since max > min.
    return random.Range(min, max + 1);
}

} // namespace UI::MiniShop
