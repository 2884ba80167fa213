/*
 * Batches coloured, textured triangles and draws them through one shader and one vertex buffer.
 * Triangle and Quad only append; Flush uploads and draws what is queued, and runs when the texture
 * or clip changes and at End. The batch remembers the last texture and clip set, so setting an
 * equal value again costs no draw call. Drawing goes between Begin and End, after Init.
 */
#include "app/desktop/ui/UiBatch.h"

#include "app/desktop/Gl.h"

#include <cstddef>

namespace App::Desktop {

namespace {
// Maps 0..screen to -1..1: with a screen width of 1920, x = 960 lands at 0. Y is not flipped, as
// both spaces grow upwards.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    fragColor = texture(image, vUv) * vColor;
}
)";

} // namespace

bool UiBatch::Init(std::string& error) {
    if (!program.Build("interface", VertexSource, FragmentSource, error)) return false;
    screenLocation = program.Uniform("screen");
    program.Use();
    glUniform1i(program.Uniform("image"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    // The vertex array records the attribute layout and the buffer bound at each pointer call, so
    // both are bound first.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter wants mipmaps, which this single-level texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices.reserve(6 * 256);
    return true;
}

void UiBatch::Shutdown() {
    if (white) glDeleteTextures(1, &white);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    program.Release();
    white = vbo = vao = 0;
    // A new buffer after another Init starts without storage, so the first Flush has to allocate
    // it.
    vboCapacity = 0;
}

void UiBatch::Begin(int drawableWidth, int drawableHeight, float screenWidth, float screenHeight) {
    drawCalls = 0;
    vertices.clear();
    texture = white;
    clip = {};
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Straight alpha for colour; the destination's alpha accumulates coverage (for screenshots).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    glUniform2f(screenLocation, screenWidth, screenHeight);
    glBindVertexArray(vao);
    // Binding the vertex array does not restore this binding, and Flush writes to whichever buffer
    // is bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UiBatch::SetTexture(unsigned value) {
    if (value == texture) return;
    Flush();
    texture = value;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UiBatch::SetClip(const UiClip& value) {
    if (value == clip) return;
    // Queued triangles are drawn under the old scissor box before it changes.
    Flush();
    clip = value;
    if (clip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes; a size of 0 hides everything.
        glScissor(clip.x, clip.y, clip.width > 0 ? clip.width : 0, clip.height > 0 ? clip.height : 0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void UiBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void UiBatch::Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Grows the buffer to twice the need: 1000 vertices of 32 bytes take 32000 bytes and get 64000, so
// somewhat larger batches later fit without reallocating.
void UiBatch::Flush() {
    if (vertices.empty()) return;
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > vboCapacity) {
        vboCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls;
    vertices.clear();
}

void UiBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

} // namespace App::Desktop
