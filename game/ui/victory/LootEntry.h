#pragma once

#include "engine/store/PreferencesStore.h"

#include <string>

namespace UI::VictoryUI {

// One prize of the loot screen: its icon, the preferences key it adds to, and how much.
class LootEntry {
public:
    virtual ~LootEntry() = default;

    std::string Icon;
    std::string PrefsKey;
    int Value = 0;

    // Grants the entry `multiply` times.
    virtual void Process(Engine::PreferencesStore& store, int multiply) = 0;
};

} // namespace UI::VictoryUI
