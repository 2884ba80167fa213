/*
 * Turns a screen point into hits by walking the tree of the root canvas, even when this raycaster
 * sits on a nested one. Raycast brings the layout up to date, gathers what stays constant into a
 * Walk and starts Visit at the root. Visit passes blocking, owner and sorting order down by value,
 * so a change affects only that subtree, while the depth counter and the result list are shared by
 * the whole walk. Enabling and disabling keep the event system's registration in step through a
 * flag.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

struct GraphicRaycaster::Walk {
    Vector2 screenPoint;
    const Camera* camera;
    std::vector<RaycastResult>& results;
    bool overlay;
    std::uint64_t rootSequence;
    int depth = 0;
};

void GraphicRaycaster::OnEnable() {
    if (!registered) Ctx().eventSystem.Register(this);
    registered = true;
}

void GraphicRaycaster::OnDisable() {
    if (registered) Ctx().eventSystem.Unregister(this);
    registered = false;
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Raycast(eventData.position, results);
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    // A nested canvas needs both itself and its root enabled to take hits.
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
    Canvas* root = canvas->RootCanvas();
    if (!root->IsActiveAndEnabled()) return;
    // Layout must run before the walk, which would otherwise test rectangles from before the
    // pending changes.
    root->EnsureLayout();
    const bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                         (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
    Walk walk{screenPoint, root->EventCamera(), results, overlay, root->Sequence()};
    GameObject& rootObject = root->GetGameObject();
    // The walk begins at the root canvas, so the effect of groups above it is fetched here.
    const Transform* parent = rootObject.GetTransform().Parent();
    const bool blocks = parent ? CanvasGroup::InheritedBlocksRaycasts(parent->GetGameObject()) : true;
    Visit(rootObject, RectTransform::Of(rootObject).ParentRect(), blocks, nullptr, root->sortingOrder, walk);
}

void GraphicRaycaster::Visit(GameObject& object, const Rect& parentRect, bool blocks,
                             const GraphicRaycaster* owner, int sortingOrder, Walk& walk) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->Enabled()) return; // a hidden canvas catches nothing
        // Ownership passes only to an enabled raycaster; below a disabled one the outer raycaster
        // still collects the hits.
        if (auto* r = object.GetComponent<GraphicRaycaster>(); r && r->Enabled()) owner = r;
        if (canvas->overrideSorting) sortingOrder = canvas->sortingOrder;
    }
    for (Component* c : object.Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c);
        if (!g || g->IsDestroyed() || !g->Enabled()) continue;
        // With blocks false from above, a group that ignores its parents and blocks raycasts turns
        // it true again for this subtree.
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    Rect rect;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        // The transform must be synced first, since the plane test below reads it.
        rt->Sync(parentRect);
        rect = rt->ComputeRect(parentRect);
        for (Component* c : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(c);
            if (!graphic || graphic->IsDestroyed() || !graphic->Enabled()) continue;
            // Counted before the filters, so a graphic gets the same depth whichever raycaster of
            // this root walks. Of three graphics with the middle one no target, the others get 0
            // and 2.
            const int depth = walk.depth++;
            if (owner != this || !blocks || !graphic->raycastTarget) continue;
            Vector3 world;
            float distance = 0;
            if (!RectTransformUtility::ScreenPointToWorldPointInPlane(object.GetTransform(), walk.screenPoint,
                                                                      walk.camera, world, &distance))
                continue;
            // The rectangle is in the object's local space, so the point on its plane is converted
            // before the test.
            const Vector3 local = object.GetTransform().InverseTransformPoint(world);
            if (!rect.Contains({local.x, local.y})) continue;
            RaycastResult hit;
            hit.gameObject = &object;
            hit.graphic = graphic;
            hit.module = this;
            hit.screenPosition = walk.screenPoint;
            hit.worldPosition = world;
            hit.distance = walk.overlay ? 0.0f : distance;
            hit.sortingOrder = sortingOrder;
            hit.depth = depth;
            hit.overlay = walk.overlay;
            hit.rootCanvasSequence = walk.rootSequence;
            walk.results.push_back(hit);
        }
    }
    // Children are visited after their parent's graphics and in order, so they get higher depths
    // than the parent and earlier siblings.
    for (Transform* child : object.GetTransform().Children())
        Visit(child->GetGameObject(), rect, blocks, owner, sortingOrder, walk);
}

} // namespace Engine
