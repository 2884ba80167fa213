#pragma once

#include "engine/core/Component.h"

namespace Engine {

template <typename T> class FieldTable;

// Overrides how a layout group sizes this element. Negative values are unset. Without it an element
// whose size the group controls has min and preferred size 0 and no flexible size.
class LayoutElement final : public Component {
public:
    static void Fields(FieldTable<LayoutElement>& t);
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    // Shares of the surplus space, relative to the other children's.
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace Engine
