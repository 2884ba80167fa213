#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <vector>

namespace Engine {

class Canvas;
class GraphicRaycaster;
class Input;

// Turns the pointers of Input into interface events, once per frame in FramePhase::BeginFrame after
// the input is sampled (so handlers run before Update):
//
// - press: the top-most graphic under the pointer is hit; OnPointerDown bubbles to the first handler
//   upward, which becomes pointerPress (or, without one, the first click handler upward); the first
//   drag handler upward becomes pointerDrag.
// - move while pressed: once the pointer is dragThreshold pixels or more from the press, pointerDrag
//   gets OnBeginDrag (if pointerPress is another object it gets OnPointerUp and loses the press, and
//   the gesture is no longer a click), then OnDrag on every frame the pointer moves.
// - release: pointerPress gets OnPointerUp, then OnPointerClick if the click handler under the
//   pointer now is pointerPress and no drag began; a dragged object gets OnEndDrag.
// - wheel: the mouse's scroll notches of the frame go to the first scroll handler upward from the
//   graphic under the mouse.
// - hover (the mouse, and fingers while down): OnPointerExit / OnPointerEnter along the changed part
//   of the hovered chain.
//
// The mouse (pointer id Input::MousePointerId) is processed once it has reported; each finger has its
// own gesture. Handlers may destroy or deactivate objects: a gesture whose object is gone just ends.
class EventSystem {
public:
    explicit EventSystem(Input& input);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Screen pixels a press must move before it becomes a drag.
    float dragThreshold = 10.0f;
    // When false no pointer events are sent (raycasts still answer).
    bool sendPointerEvents = true;

    // Every top-most-first hit under the screen point across the active canvases' raycasters.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // The top-most hit, or an invalid result.
    RaycastResult RaycastTop(Vector2 screenPoint);
    // Whether the pointer (by id) is over a raycast target now; false for an unknown pointer.
    bool IsPointerOverGameObject(int pointerId = -1);

    // Runs the layout pass of every active root canvas (a front-end calls this before drawing).
    void UpdateLayout();
    // One frame of event processing (the context's BeginFrame system).
    void Process();

    // The gesture state of a pointer, or nullptr when it never appeared.
    const PointerEventData* GetPointerData(int pointerId) const;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void Register(GraphicRaycaster* raycaster);
    void Unregister(GraphicRaycaster* raycaster);

    // The first object from `object` upward with an active and enabled component implementing
    // Handler, or nullptr.
    template <typename Handler> static GameObject* GetEventHandler(GameObject* object);
    // Calls fn(handler) on every active and enabled component of `object` implementing Handler.
    // Returns whether there was one.
    template <typename Handler, typename Fn> static bool Execute(GameObject* object, Fn&& fn);
    // Execute on the first object upward that handles it; returns that object or nullptr.
    template <typename Handler, typename Fn> static GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn);

private:
    void ProcessPointer(PointerEventData& data, bool pressed, bool released, bool held, Vector2 position,
                        Vector2 delta, bool hover);
    void Press(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* hit);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

    Input& input;
    std::vector<Handle<Canvas>> canvases;
    std::vector<Handle<GraphicRaycaster>> raycasters;
    std::map<int, PointerEventData> pointers;
    std::vector<RaycastResult> scratch;
};

template <typename Handler> GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        for (Component* c : go.Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) return &go;
    }
    return nullptr;
}

template <typename Handler, typename Fn> bool EventSystem::Execute(GameObject* object, Fn&& fn) {
    if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
    // A copy: a handler may add components to this object.
    std::vector<Handle<Component>> found;
    for (Component* c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c)) found.emplace_back(c);
    for (Handle<Component>& h : found) {
        Component* c = h.Get();
        if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    }
    return !found.empty();
}

template <typename Handler, typename Fn>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, fn);
    return target;
}

} // namespace Engine
