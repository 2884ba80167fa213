#pragma once

#include "game/ui/victory/LootEntry.h"

namespace UI::VictoryUI {

// The money of the loot screen. Processing it grants nothing: the screen pays the level prize once,
// with the source of the way the player claimed it.
class MoneyEntry final : public LootEntry {
public:
    void Process(Engine::PreferencesStore&, int) override {}
};

} // namespace UI::VictoryUI
