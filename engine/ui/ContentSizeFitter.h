#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

template <typename T> class FieldTable;
template <typename E> class EnumTable;

class LayoutGroup;
class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
void EnumNames(EnumTable<FitMode>& t);

// Sizes its element to what the layout group on the same object needs (children, spacing and
// padding), per axis; without a group it leaves the size alone. Runs in the canvas's layout pass
// just before the group arranges the children, from their current sizes: a fitted element inside
// another fitted element settles one frame later.
class ContentSizeFitter final : public Component {
public:
    static void Fields(FieldTable<ContentSizeFitter>& t);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& rect, const Rect& parentRect, const LayoutGroup* group) const;
};

} // namespace Engine
