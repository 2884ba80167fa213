#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace App::Desktop {

// The SDL window with its OpenGL 3.3 core context. Sizes are in screen points for the window and
// in pixels for the drawable (they differ on high-density displays).
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video and opens the window. False with `error` (one line) when there is no
    // display or no OpenGL 3.3 core context; SDL is then shut down again.
    bool Open(const std::string& title, int width, int height, bool hidden, std::string& error);
    void Close();
    // Vertical sync on (one interval or more) or off; false when the driver refuses.
    bool SetSwapInterval(int intervals);
    void Swap();

    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    std::uint32_t Id() const;
    SDL_Window* Handle() const { return window; }
    bool IsOpen() const { return window != nullptr; }

private:
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    bool sdlStarted = false;
};

} // namespace App::Desktop
