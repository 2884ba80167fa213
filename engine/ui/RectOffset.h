#pragma once

namespace Engine {

template <typename T> class FieldTable;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    static void Fields(FieldTable<RectOffset>& t);
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

} // namespace Engine
