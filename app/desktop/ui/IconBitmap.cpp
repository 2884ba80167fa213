/*
 * Paints signed-distance shapes and 8-bit masks into a square float picture. Fill and BlendMask
 * work out a coverage per pixel and hand it to Blend, which composites it over what is there, so
 * later paint lies on top. Shapes use y up while the stored rows run from the top, and Fill does
 * the flip.
 */
#include "app/desktop/ui/IconBitmap.h"

#include <algorithm>
#include <cmath>

namespace App::Desktop {

using Engine::Color;
using Engine::Vector2;

// A size below 1 becomes 1. size is declared before rgba, so the buffer length uses the corrected
// value.
IconBitmap::IconBitmap(int sizeIn)
    : size(std::max(1, sizeIn)), rgba(static_cast<std::size_t>(size) * size * 4, 0.0f) {}

// Returning at zero source alpha also keeps oa above zero for the divisions. White at 0.5 over
// opaque black gives grey 0.5 with alpha 1.
void IconBitmap::Blend(int index, Color c, float coverage) {
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    float* d = &rgba[static_cast<std::size_t>(index) * 4];
    const float da = d[3] * (1 - sa);
    const float oa = sa + da;
    d[0] = (c.r * sa + d[0] * da) / oa;
    d[1] = (c.g * sa + d[1] * da) / oa;
    d[2] = (c.b * sa + d[2] * da) / oa;
    d[3] = oa;
}

void IconBitmap::Fill(const IconShape& shape, Color color, float grow) {
    Vector2 lo, hi;
    shape.Bounds(grow, lo, hi);
    const float s = static_cast<float>(size);
    // Pixel centres are at (i + 0.5) / size; one extra pixel for the antialiasing band.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * s)) - 1);
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(hi.x * s)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * s)) - 1);
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(hi.y * s)) + 1);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const Vector2 p{(static_cast<float>(px) + 0.5f) / s, (static_cast<float>(py) + 0.5f) / s};
            // The distance is now in pixels: coverage is 0.5 on the edge, 1 half a pixel inside
            // and 0 half a pixel outside.
            const float d = (shape.Distance(p) - grow) * s;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) Blend((size - 1 - py) * size + px, color, coverage);
        }
    }
}

void IconBitmap::FillOutlined(const std::vector<std::pair<IconShape, Color>>& parts, Color outline,
                              float grow) {
    // All bands go down before any shape, so one part's outline can't cross its neighbour's fill.
    for (const auto& [shape, color] : parts)
        Fill(shape, outline, grow);
    for (const auto& [shape, color] : parts)
        Fill(shape, color);
}

void IconBitmap::BlendMask(const std::uint8_t* alpha, int width, int height, int pitch, int x, int y,
                           Color color) {
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= size) continue;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= size) continue;
            const float coverage = static_cast<float>(alpha[row * pitch + col]) / 255.0f;
            if (coverage > 0) Blend(ty * size + tx, color, coverage);
        }
    }
}

// Alpha is left alone. Pure red with amount 1 and brightness 0.5 becomes grey 0.15.
void IconBitmap::Desaturate(float amount, float brightness) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const float grey = 0.3f * rgba[i] + 0.59f * rgba[i + 1] + 0.11f * rgba[i + 2];
        for (int k = 0; k < 3; ++k)
            rgba[i + k] = std::clamp((rgba[i + k] + (grey - rgba[i + k]) * amount) * brightness, 0.0f, 1.0f);
    }
}

bool IconBitmap::IsBlank(float threshold) const {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] > threshold) return false;
    return true;
}

Color IconBitmap::Pixel(int x, int yFromTop) const {
    if (x < 0 || yFromTop < 0 || x >= size || yFromTop >= size) return Color::Clear();
    const float* p = &rgba[(static_cast<std::size_t>(yFromTop) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Rounds to the nearest byte, so 0.5 becomes 128.
std::vector<std::uint8_t> IconBitmap::Rgba8() const {
    std::vector<std::uint8_t> out(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

} // namespace App::Desktop
