#include "app/desktop/Window.h"

#include "app/desktop/Gl.h"

#include <SDL2/SDL.h>
#include <cstdlib>

namespace App::Desktop {

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height, bool hidden, std::string& error) {
    // No display server to show a window on: said before SDL probes for one (which prints its own
    // complaints).
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!hidden && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "no display";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted = true;
    // Without a display server SDL falls back to drivers that draw nowhere: a window the player
    // cannot see is no window. Hidden windows (screenshots, tests) may still render there.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!hidden && (driver == "offscreen" || driver == "dummy")) {
        error = "no display";
        Close();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, glContext);
    return true;
}

void Window::Close() {
    if (glContext) SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted = false;
}

bool Window::SetSwapInterval(int intervals) {
    if (intervals <= 0) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first (a late frame tears instead of waiting a whole interval), else plain.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::Swap() {
    if (window) SDL_GL_SwapWindow(window);
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
}

std::uint32_t Window::Id() const {
    return window ? SDL_GetWindowID(window) : 0;
}

} // namespace App::Desktop
