/*
 * Each SDL event goes through Handle, which turns its position into engine pixels and its button
 * or key into the engine's own number, then injects the result into the Input it is given.
 * SetSizes has to follow the window, because the mouse, finger and corner calculations all use the
 * sizes stored by it. A finger keeps one small number from down to up, held in the fingers map.
 * Quit, digit and panel requests are also remembered here as flags: the two Take methods clear
 * theirs on reading, while quit stays set.
 */
#include "app/desktop/InputMapper.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace App::Desktop {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of their range, so
// SDLK_c becomes KeyCode::A + 2. This needs the engine's A..Z, Alpha0..Alpha9 and F1..F12 to stay
// consecutive. The remaining keys are matched singly.
Engine::KeyCode KeyOf(SDL_Keycode key) {
    using Engine::KeyCode;
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    // None makes Handle report the key as not handled, for press and release alike.
    default:
        return KeyCode::None;
    }
}

// SDL's mouse buttons 1, 3, 2 are the engine's 0 (left), 1 (right), 2 (middle).
int ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    // Extra buttons, such as the side ones, have no engine number; Handle drops an event with a
    // negative one.
    default:
        return -1;
    }
}

} // namespace

// Sizes of zero or less are replaced so that ToScreen and ToWindow cannot divide by zero. The
// window is settled first because a missing drawable size falls back to it, which gives a scale of
// 1.
void InputMapper::SetSizes(int ww, int wh, int dw, int dh) {
    windowWidth = ww > 0 ? ww : 1;
    windowHeight = wh > 0 ? wh : 1;
    drawableWidth = dw > 0 ? dw : windowWidth;
    drawableHeight = dh > 0 ? dh : windowHeight;
}

// With an 800 × 600 window and a 1600 × 1200 drawable both scales are 2, so the window point (100,
// 50) becomes (200, 1200 - 100) = (200, 1100).
Engine::Vector2 InputMapper::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    return {x * sx, static_cast<float>(drawableHeight) - y * sy};
}

// The inverse of ToScreen: y is flipped in pixels before it is scaled. In the same example (200,
// 1100) goes back to (100, (1200 - 1100) * 0.5) = (100, 50).
Engine::Vector2 InputMapper::ToWindow(Engine::Vector2 screen) const {
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(drawableWidth);
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(drawableHeight);
    return {screen.x * sx, (static_cast<float>(drawableHeight) - screen.y) * sy};
}

// Returns the number already held by the finger. An unknown finger gets one only with `create`,
// otherwise the result is -1.
int InputMapper::FingerIndex(std::int64_t fingerId, bool create) {
    auto it = fingers.find(fingerId);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // The smallest finger number not in use, as phones number their touches.
    int free = 0;
    // With fingers 0 and 2 down the search stops at 1; the fingers still down keep their numbers.
    while (std::any_of(fingers.begin(), fingers.end(), [free](const auto& f) { return f.second == free; }))
        ++free;
    fingers[fingerId] = free;
    return free;
}

bool InputMapper::TakePanelRequest() {
    const bool requested = panelRequest;
    panelRequest = false;
    return requested;
}

// Only the latest digit is kept, so of two pressed between calls the first is lost.
int InputMapper::TakeDigit() {
    const int d = digit;
    digit = 0;
    return d;
}

// True means the event was consumed. False also covers input that is dropped: unknown buttons and
// keys, mouse events made from touches, and fingers whose start was not seen.
bool InputMapper::Handle(const SDL_Event& e, Engine::Input& input) {
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        const int button = ButtonOf(e.button.button);
        if (button < 0) return false;
        const Engine::Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.InjectPointerDown(p, button);
        else
            input.InjectPointerUp(p, button);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        input.InjectPointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 across the window.
        const Engine::Vector2 p{e.tfinger.x * static_cast<float>(drawableWidth),
                                (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight)};
        // Only a finger going down may take a number, so a stray motion or lift cannot begin a
        // touch.
        const int finger = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) return false;
        // y grows upwards here, so the top corner is at large y: above 1152 in a drawable 1200
        // high. The touch is still injected as well.
        if (e.type == SDL_FINGERDOWN && p.x < CornerPixels &&
            p.y > static_cast<float>(drawableHeight) - CornerPixels)
            panelRequest = true;
        if (e.type == SDL_FINGERDOWN)
            input.InjectTouchBegin(finger, p);
        else if (e.type == SDL_FINGERMOTION)
            input.InjectTouchMove(finger, p);
        else {
            input.InjectTouchEnd(finger, p);
            // Frees the number for the next finger that goes down.
            fingers.erase(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats of a held key are consumed without being injected, so holding it gives one key
        // down and also sets a digit or panel request just once.
        if (e.key.repeat) return true;
        const Engine::KeyCode key = KeyOf(e.key.keysym.sym);
        if (key == Engine::KeyCode::None) return false;
        if (e.type == SDL_KEYDOWN) {
            input.InjectKeyDown(key);
            if (key == Engine::KeyCode::F1) panelRequest = true;
            // 0 is left out because a digit of 0 means that none was pressed.
            if (e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_9) digit = e.key.keysym.sym - SDLK_0;
        } else {
            input.InjectKeyUp(key);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // A flipped wheel reports its amounts with the opposite sign; this turns them back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.InjectScroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
        return true;
    }
    default:
        return false;
    }
}

} // namespace App::Desktop
