#pragma once

#include <cstdint>
#include <vector>

namespace App::Desktop {

// An offscreen framebuffer (8-bit RGBA colour, 24-bit depth, multisampled: Samples per pixel, or
// fewer when the driver has fewer) the frame is drawn into, then resolved into a plain one and
// shown by a blit to the window; drawing offscreen keeps screenshots exact even for a hidden or
// covered window. Needs the GL context for every call.
class RenderTarget {
public:
    static constexpr int Samples = 4;

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes it the drawing target at this size (reallocating when the size changed); false when the
    // driver cannot make a complete framebuffer.
    bool Bind(int width, int height);
    // Resolves the samples, then copies the picture to the window's back buffer.
    void BlitToWindow() const;
    // Resolves the samples into the picture ReadPixels reads (BlitToWindow does it too).
    void Resolve() const;
    int SampleCount() const { return samples; }
    // The pixels as RGBA rows from the top row down.
    std::vector<std::uint8_t> ReadPixels() const;
    void Release();
    int Width() const { return width; }
    int Height() const { return height; }

private:
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    // The resolved picture; with a single sample the framebuffer itself.
    unsigned resolved = 0;
    unsigned resolvedColor = 0;
    int samples = 0;
    int width = 0;
    int height = 0;
};

} // namespace App::Desktop
