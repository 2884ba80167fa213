/*
 * Allocates an offscreen colour and depth framebuffer on demand and passes its picture on to the
 * window or into memory. Bind comes first: it allocates on first use or after a size change and
 * leaves the framebuffer bound for drawing. When that framebuffer is multisampled, a second one
 * with plain storage takes the resolved colour; Resolve fills it, and both BlitToWindow and
 * ReadPixels read from it. A zero framebuffer name means nothing is allocated, and the methods
 * that touch pixels test for it.
 */
#include "app/desktop/RenderTarget.h"

#include "app/desktop/Gl.h"

#include <algorithm>
#include <cstring>

namespace App::Desktop {

RenderTarget::~RenderTarget() {
    Release();
}

bool RenderTarget::Bind(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // Release also zeroes the stored size, so the new size is written only after it.
    if (framebuffer && (w != width || h != height)) Release();
    if (!framebuffer) {
        width = w;
        height = h;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Two tries: multisampled, then (a driver that refuses it) one sample.
        for (int wanted : {std::min(Samples, static_cast<int>(most)), 0}) {
            // A count of 1 becomes 0, plain storage, so no resolve framebuffer is made for it. A
            // driver limit of 8 gives the tries 4 and 0.
            samples = wanted > 1 ? wanted : 0;
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            // Colour and depth must have the same sample count, or the framebuffer is incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            if (complete && samples > 0) {
                glGenFramebuffers(1, &resolved);
                glGenRenderbuffers(1, &resolvedColor);
                glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
                glBindFramebuffer(GL_FRAMEBUFFER, resolved);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                          resolvedColor);
                complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            }
            if (complete) break;
            // Drops the objects of the failed try, so that the next one starts from zero names;
            // the size it clears is then set again.
            Release();
            width = w;
            height = h;
            if (wanted == 0) return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

void RenderTarget::Resolve() const {
    if (!framebuffer || !resolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    // A multisample resolve needs source and destination rectangles of equal size, which holds
    // because both framebuffers are allocated together.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Drawing can go on into the multisampled framebuffer after a resolve.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void RenderTarget::BlitToWindow() const {
    if (!framebuffer) return;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved ? resolved : framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The window's framebuffer stays bound here, so the next frame has to call Bind before it
    // draws offscreen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!framebuffer) return pixels;
    // With multisampling this reads the last resolved picture; anything drawn since then shows up
    // only after another Resolve.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved ? resolved : framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

// Can be called repeatedly, as every name is zeroed once its object is deleted.
void RenderTarget::Release() {
    if (resolvedColor) glDeleteRenderbuffers(1, &resolvedColor);
    if (resolved) glDeleteFramebuffers(1, &resolved);
    resolved = resolvedColor = 0;
    samples = 0;
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) glDeleteRenderbuffers(1, &color);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    framebuffer = color = depth = 0;
    width = height = 0;
}

} // namespace App::Desktop
