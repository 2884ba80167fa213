#pragma once

#include "app/desktop/ShaderProgram.h"

#include <cstddef>
#include <string>
#include <vector>

namespace App::Desktop {

// One corner of an interface triangle: a position in the engine's screen pixels (origin bottom-left,
// y up), a texture coordinate (t = 0 at the texture's first uploaded row) and a straight-alpha colour
// that multiplies the texture.
struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// A scissor box in drawable pixels (origin bottom-left); disabled draws everywhere.
struct UiClip {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    bool operator==(const UiClip&) const = default;
};

// Collects interface triangles and draws them in order with as few draw calls as the texture and clip
// changes allow: a change of either flushes. The vertex store keeps its capacity across frames, so a
// steady frame allocates nothing. Needs a current OpenGL 3.3 core context.
class UiBatch {
public:
    bool Init(std::string& error);
    void Shutdown();

    // Starts a frame: the viewport is the drawable size, positions map from the engine's screen size.
    // Sets the blending, scissor and program state that drawing needs; depth test and culling off.
    void Begin(int drawableWidth, int drawableHeight, float screenWidth, float screenHeight);
    void SetTexture(unsigned texture);
    void SetClip(const UiClip& clip);
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Two triangles over corners given in order around the quad.
    void Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
    // Flushes and leaves blending on, scissor off, no program and no vertex array bound.
    void End();

    // A 1x1 white texture, for plain colour.
    unsigned WhiteTexture() const { return white; }
    // Draw calls issued since Begin.
    std::size_t DrawCalls() const { return drawCalls; }

private:
    void Flush();

    ShaderProgram program;
    unsigned vao = 0, vbo = 0, white = 0;
    int screenLocation = -1;
    std::size_t vboCapacity = 0;
    std::vector<UiVertex> vertices;
    unsigned texture = 0;
    UiClip clip;
    std::size_t drawCalls = 0;
};

} // namespace App::Desktop
