#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <vector>

namespace UI::VictoryUI {

// The places the loot icons fly to, for one number of entries.
struct LayoutGroup {
    std::vector<Engine::Handle<Engine::Transform>> m_list;

    Engine::Transform* operator[](int i) const {
        return i >= 0 && i < Length() ? m_list[static_cast<std::size_t>(i)].Get() : nullptr;
    }
    int Length() const { return static_cast<int>(m_list.size()); }

    static void Fields(Engine::FieldTable<LayoutGroup>& t) { t.Field("m_list", &LayoutGroup::m_list); }
};

} // namespace UI::VictoryUI
