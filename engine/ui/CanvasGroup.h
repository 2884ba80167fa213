#pragma once

#include "engine/core/Component.h"

namespace Engine {

template <typename T> class FieldTable;

class GameObject;

// Fades and gates a whole subtree of an interface. Groups multiply (alpha) or combine with "and"
// (interactable, blocksRaycasts) with the groups above them, up to and including the first group that
// ignores its parents. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    static void Fields(FieldTable<CanvasGroup>& t);
    float alpha = 1.0f;
    // Buttons below stay visible but do not react.
    bool interactable = true;
    // Graphics below are not hit by raycasts: taps fall through to what lies behind.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The inherited values for an object (the groups on it and above it). O(depth).
    static float InheritedAlpha(const GameObject& object);
    static bool InheritedInteractable(const GameObject& object);
    static bool InheritedBlocksRaycasts(const GameObject& object);
};

} // namespace Engine
