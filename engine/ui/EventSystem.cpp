/*
 * Turns raw mouse and touch state into handler calls on interface objects. Process lays out the
 * canvases, then takes each pointer through a raycast and the steps press, drag and release, which
 * share one PointerEventData kept per pointer id between frames. Canvases and raycasters add
 * themselves through Register and are held as handles, so entries that no longer resolve are
 * skipped. Handlers can change the scene in the middle of a gesture, which is why targets are
 * looked up or checked again between steps.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"

#include <algorithm>

namespace Engine {

namespace {
template <typename H>
bool Send(GameObject* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    // The same data goes to many handlers, so a mark left by an earlier event must not carry over
    // into this one.
    data.used = false;
    return EventSystem::Execute<H>(object, [&](H& handler) { (handler.*method)(data); });
}

bool Usable(const GameObject* object) {
    return object && !object->IsDestroyed() && object->ActiveInHierarchy();
}
} // namespace

EventSystem::EventSystem(Input& inputIn) : input(inputIn) {
    input.SetPointerOverUiQuery([this](int, Vector2 position) {
        std::vector<RaycastResult> hits;
        RaycastAll(position, hits);
        return !hits.empty();
    });
}

EventSystem::~EventSystem() {
    // The query captures this, so it must be taken out of Input before the object goes away; Input
    // has to outlive the event system.
    input.SetPointerOverUiQuery(nullptr);
}

void EventSystem::Register(Canvas* canvas) {
    canvases.emplace_back(canvas);
}
void EventSystem::Unregister(Canvas* canvas) {
    std::erase(canvases, Handle<Canvas>(canvas));
}
void EventSystem::Register(GraphicRaycaster* raycaster) {
    raycasters.emplace_back(raycaster);
}
void EventSystem::Unregister(GraphicRaycaster* raycaster) {
    std::erase(raycasters, Handle<GraphicRaycaster>(raycaster));
}

void EventSystem::UpdateLayout() {
    // By index: a layout pass creates nothing, but stay safe if a canvas registers meanwhile.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i].Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) c->UpdateLayout();
    }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        GraphicRaycaster* r = raycasters[i].Get();
        if (r && r->IsActiveAndEnabled()) r->Raycast(screenPoint, results);
    }
    // Stable, so hits that do not rank above one another stay in the order the raycasters
    // registered and appended them.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.IsAbove(b); });
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == Input::MousePointerId) {
        if (!input.MousePresent()) return false;
        return RaycastTop(input.MousePosition()).IsValid();
    }
    for (const Touch& t : input.Touches())
        if (t.fingerId == pointerId) return RaycastTop(t.position).IsValid();
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    // Comes before the raycasts so that they test this frame's rectangles, and before the early
    // return so that layout runs even with pointer events off.
    UpdateLayout();
    if (!sendPointerEvents) return;
    if (input.MousePresent()) {
        // Creates the state on first sight. Entries are not erased afterwards, and a map keeps its
        // elements in place, so the reference holds while other pointers are added.
        PointerEventData& data = pointers[Input::MousePointerId];
        data.pointerId = Input::MousePointerId;
        ProcessPointer(data, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.GetMouseButton(0),
                       input.MousePosition(), input.MouseDelta(), true);
        data.scrollDelta = input.MouseScrollDelta();
        if (data.scrollDelta.SqrMagnitude() > 0.0f)
            if (GameObject* hit = data.pointerCurrentRaycast.gameObject.Get())
                ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    // A copy: handlers only queue input, but keep the loop independent of Input's storage.
    const std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        PointerEventData& data = pointers[t.fingerId];
        data.pointerId = t.fingerId;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(data, t.phase == TouchPhase::Began, released, !released, t.position, t.deltaPosition,
                       false);
    }
}

// The mouse updates enter and exit on every call (hover true); a finger enters on press and leaves
// everything on release. A press and release in the same frame run all the steps in order, so a
// quick tap can still click.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released, bool held,
                                 Vector2 position, Vector2 delta, bool hover) {
    data.position = position;
    data.delta = delta;
    RaycastAll(position, scratch);
    data.pointerCurrentRaycast = scratch.empty() ? RaycastResult{} : scratch.front();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    if (hover) HandleEnterExit(data, hit);
    if (pressed && !data.pressed) {
        Press(data, hit);
        if (!hover) HandleEnterExit(data, hit);
    }
    // Runs before Release so the last movement counts: a pointer that jumps 30 pixels in its
    // release frame begins a drag, ends it and does not click.
    if (held || released) Drag(data);
    if (released && data.pressed) {
        Release(data, hit);
        if (!hover) HandleEnterExit(data, nullptr);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressed = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;
    data.rawPointerPress = hit;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    // This event goes through ExecuteHierarchy rather than Send, so the mark is cleared by hand.
    data.used = false;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    // The down handler may have destroyed or deactivated the hit object, so it is checked again
    // before a drag target is taken from it.
    data.pointerDrag = Usable(hit) ? GetEventHandler<IDragHandler>(hit) : nullptr;
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pressed) return;
    GameObject* drag = data.pointerDrag.Get();
    // Without a usable target the threshold is not tested, so a press with no drag handler can
    // wander any distance and still click. Losing the target during a drag clears dragging, so
    // Release sends no OnEndDrag.
    if (!Usable(drag)) {
        data.pointerDrag.Reset();
        data.dragging = false;
        return;
    }
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        // With the default threshold of 10, a move of (6, 8) gives 100 and starts the drag, while
        // (5, 8) gives 89 and does not.
        if (moved.SqrMagnitude() < dragThreshold * dragThreshold) return;
        data.dragging = true;
        data.eligibleForClick = false;
        Send<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        GameObject* press = data.pointerPress.Get();
        if (press && press != drag) {
            Send<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
            // Dropped so that Release does not send this object a second OnPointerUp.
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        Send<IDragHandler>(drag, data, &IDragHandler::OnDrag);
        return;
    }
    if (data.IsPointerMoving()) Send<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data, GameObject* hit) {
    GameObject* press = data.pointerPress.Get();
    // Looked up before OnPointerUp runs, so what that handler changes does not affect the
    // comparison. Pressing on one child of a button and releasing on another still clicks, as both
    // lead up to the button, provided no nearer handler took the press.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (press) Send<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    if (press && press == clickHandler && data.eligibleForClick)
        Send<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            Send<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    // Cleared only after the handlers have run, so they still see the finished gesture in the
    // data.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    const Transform* common = nullptr;
    if (old && newEnter) {
        // Finds the nearest ancestor shared by both objects. Moving from button A to button B in
        // the same panel sends exit to A and enter to B, while the panel and everything above it
        // hear nothing.
        for (const Transform* t = &newEnter->GetTransform(); t; t = t->Parent()) {
            if (old->GetTransform().IsChildOf(*t)) {
                common = t;
                break;
            }
        }
    }
    for (Transform* t = old ? &old->GetTransform() : nullptr; t && t != common; t = t->Parent())
        Send<IPointerExitHandler>(&t->GetGameObject(), data, &IPointerExitHandler::OnPointerExit);
    // Changed between the two loops, so exit handlers still read the old object here and enter
    // handlers the new one.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter ? &newEnter->GetTransform() : nullptr; t && t != common; t = t->Parent())
        Send<IPointerEnterHandler>(&t->GetGameObject(), data, &IPointerEnterHandler::OnPointerEnter);
}

} // namespace Engine
