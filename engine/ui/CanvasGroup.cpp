/*
 * Combines the settings of the canvas groups on an object and its ancestors, walking upward afresh
 * on each call with nothing cached. An object with no enabled group gets the neutral values: alpha
 * 1, interactable, and blocking raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
// Visits the enabled groups from the object upward until one ignores its parents.
template <typename Fn> void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (Component* c : t->GetGameObject().Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (!g || g->IsDestroyed() || !g->Enabled()) continue;
            // The group is visited before its flag is tested, so one that ignores its parents
            // still contributes its own values.
            fn(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}
} // namespace

float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float a = 1.0f;
    // Clamping each factor keeps an alpha of 2 from brightening a faded parent: 2 and 0.5 give
    // 0.5.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::InheritedInteractable(const GameObject& object) {
    bool v = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::InheritedBlocksRaycasts(const GameObject& object) {
    bool v = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

} // namespace Engine
