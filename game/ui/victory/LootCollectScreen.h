#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/victory/LayoutGroup.h"
#include "game/ui/victory/LootEntry.h"
#include "game/ui/victory/StringSpriteDictionary.h"
#include "game/ui/victory/VictoryScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace UI::VictoryUI {

// The loot screen: the level prize in money first, and on odd levels with three stars a skill's uses
// (among the skills the player has), flying into place. Every third level from the third it offers
// claim and a doubled claim by rewarded ad; otherwise one centred continue. Claiming pays the prize
// once (doubled when the ad was watched, when the skill uses are also granted twice) and loads the
// next level; after an ad that was not watched both claims take taps again.
class LootCollectScreen : public VictoryScreen {
public:
    // The skill count keys that can be loot, in the order they unlock.
    static constexpr const char* SkillCountKeys[] = {"meteor_count", "zap_count", "freeze_count"};

    StringSpriteDictionary skillsKeys;
    std::string moneySprite;
    std::vector<LayoutGroup> layoutGroups;
    std::vector<LayoutGroup> layoutGroupsFull;
    // Each icon has its value's label in its first child.
    std::vector<Engine::Handle<Engine::Image>> lootIcons;
    Engine::Handle<Engine::Image> aura;
    Engine::Handle<Engine::Image> lootBg;
    Engine::Handle<Engine::Button> claim;
    Engine::Handle<Engine::Button> claim2X;
    std::vector<std::shared_ptr<LootEntry>> m_lootEntry;
    int m_unlockedSkills = 0;
    int m_stars = 0; // carried, not read
    bool m_showAd = true;
    bool m_adButtonsActive = true;
    Engine::Handle<Engine::Button> continueButtonCentered;
    float m_delay = 0.2f;

    void Prepare() override;
    void Show() override;
    void OnNextScreenButtonClicked() override;
    void Claim2XClick();
    void SetupForOldStyle();
    void SetupForShortStyle();

    // The layout in use (set by one of the two set-ups before Prepare).
    const std::vector<LayoutGroup>* SelectedLayoutGroups() const { return m_selectedLayoutGroups; }

    static void Fields(Engine::FieldTable<LootCollectScreen>& t);

private:
    void SetClaimsInteractable(bool value);

    const std::vector<LayoutGroup>* m_selectedLayoutGroups = nullptr;
    const LayoutGroup* m_selectedLayoutGroup = nullptr;
    bool _claimed = false;
};

} // namespace UI::VictoryUI
