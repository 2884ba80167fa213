#pragma once

#include "app/desktop/ui/IconShape.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace App::Desktop {

// A square RGBA picture painted at load time from shapes in the unit square (y up), antialiased over
// one pixel by the shapes' signed distances. Paints in straight-alpha floats ("over" compositing);
// Rgba8() gives the bytes with the top row first, as image files and SDL surfaces store them.
class IconBitmap {
public:
    explicit IconBitmap(int size);

    int Size() const { return size; }

    // Paints the colour where the shape's distance is below `grow` (grow > 0 paints an outline band
    // behind the shape when the shape is painted again on top). O(pixels in the shape's bounds).
    void Fill(const IconShape& shape, Engine::Color color, float grow = 0.0f);
    // Paints every shape's outline band first (grow wide, in one colour), then the shapes: one clean
    // silhouette with a border around the whole group.
    void FillOutlined(const std::vector<std::pair<IconShape, Engine::Color>>& parts, Engine::Color outline,
                      float grow);
    // Composites a coverage mask (8-bit alpha, top row first) tinted with a colour, its top-left
    // corner at pixel (x, y) from the top-left. Parts outside the picture are dropped.
    void BlendMask(const std::uint8_t* alpha, int width, int height, int pitch, int x, int y,
                   Engine::Color color);
    // Moves colours towards their grey value (amount 0..1) and scales brightness.
    void Desaturate(float amount, float brightness);

    // Whether no pixel has alpha above the threshold (0..1).
    bool IsBlank(float threshold = 0.02f) const;
    Engine::Color Pixel(int x, int yFromTop) const;
    std::vector<std::uint8_t> Rgba8() const;

private:
    void Blend(int index, Engine::Color color, float coverage);

    int size;
    std::vector<float> rgba;
};

} // namespace App::Desktop
