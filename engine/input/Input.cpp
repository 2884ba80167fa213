/*
 * Turns queued input events into the state that is read during one frame. The Inject functions
 * only append to pending; Sample clears the previous frame's transitions, then feeds the queue to
 * Apply until an event is refused. Apply uses mouseChanged, touchesChanged and keyChanged to
 * decide whether an event fits in this frame. The pointer getters read the front touch and fall
 * back to the mouse when touches is empty.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

bool Input::GetPointerDown() const {
    // A lifted touch stays in the list until the next Sample, so for that whole frame the mouse is
    // still ignored.
    if (const Touch* t = PrimaryTouch()) return t->phase == TouchPhase::Began;
    return mouseDown[0];
}

bool Input::GetPointer() const {
    if (const Touch* t = PrimaryTouch())
        return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    return mouseHeld[0];
}

bool Input::GetPointerUp() const {
    if (const Touch* t = PrimaryTouch())
        return t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    return mouseUp[0];
}

Vector2 Input::PointerPosition() const {
    if (const Touch* t = PrimaryTouch()) return t->position;
    return mousePosition;
}

Vector2 Input::PointerDelta() const {
    if (const Touch* t = PrimaryTouch()) return t->deltaPosition;
    return mouseDelta;
}

int Input::PrimaryPointerId() const {
    if (const Touch* t = PrimaryTouch()) return t->fingerId;
    return MousePointerId;
}

bool Input::IsPointerOverUI() const {
    if (!overUiQuery) return false;
    // Without this check the query would run on a mousePosition that no event has set.
    if (touches.empty() && !mousePresent) return false;
    return overUiQuery(PrimaryPointerId(), PointerPosition());
}

void Input::InjectPointerDown(Vector2 position, int button) {
    pending.push_back({EventKind::MouseDown, button, position, true});
}
void Input::InjectPointerMove(Vector2 position) {
    pending.push_back({EventKind::MouseMove, 0, position, true});
}
void Input::InjectPointerUp(Vector2 position, int button) {
    pending.push_back({EventKind::MouseUp, button, position, true});
}
void Input::InjectPointerUp(int button) {
    pending.push_back({EventKind::MouseUp, button, {}, false});
}
void Input::InjectTouchBegin(int fingerId, Vector2 position) {
    pending.push_back({EventKind::TouchBegin, fingerId, position, true});
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
    pending.push_back({EventKind::TouchMove, fingerId, position, true});
}
void Input::InjectTouchEnd(int fingerId, Vector2 position) {
    pending.push_back({EventKind::TouchEnd, fingerId, position, true});
}
void Input::InjectTouchCancel(int fingerId) {
    pending.push_back({EventKind::TouchCancel, fingerId, {}, false});
}
void Input::InjectKeyDown(KeyCode key) {
    pending.push_back({EventKind::KeyDown, static_cast<int>(key), {}, false});
}
void Input::InjectKeyUp(KeyCode key) {
    pending.push_back({EventKind::KeyUp, static_cast<int>(key), {}, false});
}
void Input::InjectScroll(Vector2 delta) {
    // The delta travels in the position field; Apply adds it to the scroll total and never treats
    // it as a place.
    pending.push_back({EventKind::Scroll, 0, delta, false});
}

// The pointer refers into the touches vector, so it must not be kept across a push_back or erase.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::MoveMouse(Vector2 position) {
    // Adds up before the position is overwritten: from x = 10, moves to 14 and then 20 in one
    // frame give 4 + 6 = 10.
    mouseDelta += position - mousePosition;
    mousePosition = position;
    mousePresent = true;
}

void Input::Sample() {
    // Only the transitions are cleared; mouseHeld and keyHeld carry over until an up event is
    // applied.
    mouseDown.fill(false);
    mouseUp.fill(false);
    mouseChanged.fill(false);
    mouseDelta = {};
    mouseScrollDelta = {};
    keyDown.fill(false);
    keyUp.fill(false);
    keyChanged.fill(false);
    // Lifted touches must go before the loop below, which would turn them Stationary and leave
    // them in the list for good.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    touchesChanged.clear();

    while (!pending.empty()) {
        // A refused event stays at the front, which keeps the order. The change flags were just
        // cleared, so the first event is always accepted and the queue cannot stall.
        if (!Apply(pending.front())) break;
        pending.pop_front();
    }
}

bool Input::Apply(const PendingEvent& e) {
    const bool anyMouseChange =
        std::find(mouseChanged.begin(), mouseChanged.end(), true) != mouseChanged.end();
    const bool fingerChanged =
        std::find(touchesChanged.begin(), touchesChanged.end(), e.id) != touchesChanged.end();
    switch (e.kind) {
    case EventKind::MouseDown:
    case EventKind::MouseUp: {
        // Returning true consumes the event; false would leave it blocking the queue in every
        // later frame.
        if (!Valid(e.id)) return true;
        const auto b = static_cast<std::size_t>(e.id);
        // With down 0, up 0 and down 1 queued, the first frame applies down 0 and stops at up 0;
        // the second applies both up 0 and down 1.
        if (mouseChanged[b]) return false;
        const bool down = e.kind == EventKind::MouseDown;
        if (mouseHeld[b] == down) { // a repeated down or an up without a down
            if (e.hasPosition) MoveMouse(e.position);
            return true;
        }
        if (e.hasPosition) MoveMouse(e.position);
        mousePresent = true;
        mouseHeld[b] = down;
        (down ? mouseDown : mouseUp)[b] = true;
        mouseChanged[b] = true;
        return true;
    }
    case EventKind::MouseMove:
        // A change of any button holds the move back, so the position stays where the button
        // changed.
        if (anyMouseChange) return false;
        MoveMouse(e.position);
        return true;
    case EventKind::TouchBegin: {
        if (fingerChanged) return false;
        if (Touch* t = FindTouch(e.id)) { // already down: treat as a move
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        touches.push_back(Touch{e.id, TouchPhase::Began, e.position, {}, e.position});
        // Makes a later move of this finger wait, as it would otherwise replace Began with Moved
        // in the same frame.
        touchesChanged.push_back(e.id);
        return true;
    }
    case EventKind::TouchMove: {
        if (fingerChanged) return false;
        if (Touch* t = FindTouch(e.id)) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
        }
        return true;
    }
    case EventKind::TouchEnd:
    case EventKind::TouchCancel: {
        if (fingerChanged) return false;
        if (Touch* t = FindTouch(e.id)) {
            if (e.hasPosition) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            // If the same id lands again this frame, its TouchBegin waits; otherwise it would find
            // this lifted touch and only move it.
            touchesChanged.push_back(e.id);
        }
        return true;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
        const auto key = static_cast<KeyCode>(e.id);
        if (!Valid(key)) return true;
        const std::size_t k = Index(key);
        if (keyChanged[k]) return false;
        const bool down = e.kind == EventKind::KeyDown;
        // Key repeats and stray ups are consumed without setting keyChanged, so they don't delay a
        // real change.
        if (keyHeld[k] == down) return true;
        keyHeld[k] = down;
        (down ? keyDown : keyUp)[k] = true;
        keyChanged[k] = true;
        return true;
    }
    case EventKind::Scroll:
        // Never refused itself, but it still waits when an earlier event is blocked.
        mouseScrollDelta += e.position;
        return true;
    }
    return true;
}

} // namespace Engine
