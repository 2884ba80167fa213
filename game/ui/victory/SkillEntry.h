#pragma once

#include "game/ui/victory/LootEntry.h"

namespace UI::VictoryUI {

// Uses of a skill: the int under PrefsKey grows by multiply × Value, saved at once.
class SkillEntry final : public LootEntry {
public:
    void Process(Engine::PreferencesStore& store, int multiply) override {
        store.SetInt(PrefsKey, store.GetInt(PrefsKey, 0) + multiply * Value);
        store.Save();
    }
};

} // namespace UI::VictoryUI
