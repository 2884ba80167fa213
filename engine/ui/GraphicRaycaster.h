#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class GameObject;
struct PointerEventData;
struct Rect;

// Finds the interface graphics of its canvas under a screen point. Sits on a Canvas object; a canvas
// without an enabled raycaster takes no pointer events. A nested canvas with its own raycaster is
// left to that one; one without is covered by this raycaster.
//
// A graphic is hit when it is enabled, a raycast target, on an active object, not under a canvas
// group that blocks no raycasts or a disabled nested canvas, and the point lies in its rectangle.
class GraphicRaycaster final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Appends the hits, unsorted (EventSystem::RaycastAll sorts). Runs the canvas's layout pass
    // first when due. Cost: one walk over the root canvas's active objects.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    Canvas* GetCanvas() const;

private:
    struct Walk;
    void Visit(GameObject& object, const Rect& parentRect, bool blocks, const GraphicRaycaster* owner,
               int sortingOrder, Walk& walk);

    bool registered = false;
};

} // namespace Engine
