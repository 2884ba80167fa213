#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace Engine {

// The pointer, touch and keyboard state that the game's code reads during a frame.
//
// Nothing reaches the state directly: tests, the autoplay and the desktop front-end inject events,
// which are queued and applied by Sample() at the start of the next frame (FramePhase::BeginFrame),
// so Update sees an injected tap exactly as it would see a device tap. Each pointer, finger or key
// changes state at most once per frame: a queued event that would change one again in the same frame
// (a down and its up, or a move right after a down) waits, with every event behind it, for the next
// frame. So a down injected together with its up is seen as down in one frame and up in the next,
// and a press is always hit-tested where it landed. Consecutive moves within one frame merge.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up (the camera's
// convention); a front-end whose window has y down flips it before injecting.
//
// The primary pointer is the first finger still on the screen while there is one, else the mouse's
// left button.
class Input {
public:
    static constexpr int MouseButtons = 3; // left, right, middle
    // The pointer id of the mouse in pointer events; fingers use their finger ids (0 and up).
    static constexpr int MousePointerId = -1;

    // --- the primary pointer
    bool GetPointerDown() const;
    // Held: from the frame it went down until the frame before it went up.
    bool GetPointer() const;
    bool GetPointerUp() const;
    Vector2 PointerPosition() const;
    Vector2 PointerDelta() const;
    // MousePointerId, or the finger id of the primary touch.
    int PrimaryPointerId() const;
    // Whether the primary pointer is over a raycast target of the interface (the event system's
    // answer, computed when asked). False when there is no pointer at all (no finger and the mouse
    // never reported).
    bool IsPointerOverUI() const;

    // --- mouse
    bool GetMouseButtonDown(int button) const { return Valid(button) && mouseDown[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && mouseHeld[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && mouseUp[button]; }
    Vector2 MousePosition() const { return mousePosition; }
    Vector2 MouseDelta() const { return mouseDelta; }
    // The mouse wheel's movement this frame (y up, away from the user; x to the right), in notches.
    Vector2 MouseScrollDelta() const { return mouseScrollDelta; }
    // True once any mouse event has been applied.
    bool MousePresent() const { return mousePresent; }

    // --- touches, in the order the fingers landed
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches; }

    // --- keyboard
    bool GetKeyDown(KeyCode key) const { return Valid(key) && keyDown[Index(key)]; }
    bool GetKey(KeyCode key) const { return Valid(key) && keyHeld[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return Valid(key) && keyUp[Index(key)]; }

    // --- injection (applied at the next Sample). Mouse buttons outside 0..2, unknown fingers and
    // repeated downs of a held button or key are ignored when applied.
    void InjectPointerDown(Vector2 position, int button = 0);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position, int button = 0);
    // Releases where the mouse is when the event is applied.
    void InjectPointerUp(int button = 0);
    // A down and its up: seen as down in one frame, up in the next.
    void InjectTap(Vector2 position) {
        InjectPointerDown(position);
        InjectPointerUp(position);
    }
    void InjectTouchBegin(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchEnd(int fingerId, Vector2 position);
    void InjectTouchCancel(int fingerId);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Wheel notches; the notches of one frame add up.
    void InjectScroll(Vector2 delta);
    bool HasPendingEvents() const { return !pending.empty(); }
    void ClearPendingEvents() { pending.clear(); }

    // Starts a frame: clears last frame's transitions and applies the queued events (see the class
    // comment). Called by the context in FramePhase::BeginFrame. Cost: O(fingers + applied events).
    void Sample();

    // The event system's hit test for IsPointerOverUI: (pointer id, screen position) → over the UI.
    void SetPointerOverUiQuery(std::function<bool(int, Vector2)> query) { overUiQuery = std::move(query); }

private:
    enum class EventKind {
        MouseDown,
        MouseUp,
        MouseMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp,
        Scroll
    };
    struct PendingEvent {
        EventKind kind;
        int id;
        Vector2 position;
        bool hasPosition;
    };

    static bool Valid(int button) { return button >= 0 && button < MouseButtons; }
    static bool Valid(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const PendingEvent& e);
    void MoveMouse(Vector2 position);
    const Touch* PrimaryTouch() const { return touches.empty() ? nullptr : &touches.front(); }

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

    std::deque<PendingEvent> pending;
    std::array<bool, MouseButtons> mouseDown{}, mouseHeld{}, mouseUp{}, mouseChanged{};
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 mouseScrollDelta;
    bool mousePresent = false;
    std::vector<Touch> touches;
    std::vector<int> touchesChanged; // finger ids that landed or lifted this frame
    std::array<bool, KeyCount> keyDown{}, keyHeld{}, keyUp{}, keyChanged{};
    std::function<bool(int, Vector2)> overUiQuery;
};

} // namespace Engine
