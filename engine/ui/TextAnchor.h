#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

template <typename E> class EnumTable;

// Where text sits in its rectangle, or where a layout group gathers its children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
void EnumNames(EnumTable<TextAnchor>& t);

// The anchor as fractions: x 0 left .. 1 right, y 0 top .. 1 bottom (as layout runs top-down).
inline Vector2 TextAnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace Engine
