#pragma once

#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Context;
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace Base::CheatPanel {

// The developer panel of debug builds (built only with CHESTGUARD_CHEAT_PANEL): it stops the game's
// time while open, jumps to any level, unlocks, locks and upgrades weapons and skills, sets money and
// the number of weapons to place, switches screens and popups off, and can wipe all progress. Its
// switches live in CheatPanelSettings. It stands on a canvas of its own above the HUD, so hiding the
// HUD (HideAllUI) never hides the panel.
//
// Built once before its first frame: one level entry per level of the selected catalogue, one weapon
// entry per catalogue weapon, one skill entry per button of the skills bar. Every lookup of a level
// part (the HUD, the loader, the skills bar) may find nothing; the operation is then skipped.
class CheatPanel : public Engine::Component {
public:
    // The panel's canvas template, opened by Toggle.
    static constexpr std::string_view TemplateId = "templates/debug/cheat_panel";
    // Frames per second of SetHighFPSMode.
    static constexpr int HighFrameRate = 60;

    static inline Engine::Handle<CheatPanel> Instance;

    std::vector<Engine::Handle<Engine::GameObject>> Tabs;
    std::shared_ptr<const Engine::ObjectTemplate> levelButton;
    std::shared_ptr<const Engine::ObjectTemplate> weaponButton;
    std::shared_ptr<const Engine::ObjectTemplate> skillButton;
    Engine::Handle<Engine::Transform> levelButtonsDomain;
    Engine::Handle<Engine::Transform> weaponsButtonDomain;
    Engine::Handle<Engine::Transform> skillsButtonDomain;
    Engine::Handle<Engine::Text> moneyField;
    Engine::Handle<Engine::Text> weaponsCountField;
    std::unordered_map<Engine::Handle<Engine::Transform>, Engine::Vector3> tempList;

    // Opens the panel (creating it in the active scene from TemplateId the first time in a level), or
    // closes it when open. The desktop's F1 and corner tap call this.
    static void Toggle(Engine::Context& ctx);
    // A decimal integer (an optional minus and digits, nothing else), or nothing.
    static std::optional<int> ParseInteger(std::string_view text);
    // What a tap on level entry n (numbered from 1) stores as "GameLevel": n − 2, so that the level
    // index becomes n − 1.
    static int StoredLevelFor(int entryNumber) { return entryNumber - 2; }

    void ShowPanel();
    void Close();
    void SwitchTab(int index);
    void SaveAndApply();
    void ResetProgress();
    void SetWeaponsCount();
    void ResetWeaponsCount();
    void SetHighFPSMode();
    void Victory();
    void DisableAds();
    void HideSkillPanel();
    void ShowSkillPanel();
    void MakeLevelAsSpecial();
    void SetMoney();
    void HideUI();
    void ShowUI();
    void EnableVictoryScreen();
    void DisableVictoryScreen();
    void EnableVictoryParticle();
    void DisableVictoryParticle();
    void EnableLoseScreen();
    void DisableLoseScreen();
    void EnableWeaponCollectScreen();
    void DisableWeaponCollectScreen();
    void EnableUIPopups();
    void DisableUIPopups();
    void EnableDoubleCrowdMode();
    void RestartLevel();
    // Level entry n: stores n − 2 as "GameLevel", leaves a bonus level's state and restarts.
    void SelectLevel(int entryNumber);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<CheatPanel>& t);

private:
    void BuildLevels();
    void BuildWeapons();
    void BuildSkills();
    Engine::GameObject* Entry(const std::shared_ptr<const Engine::ObjectTemplate>& entry,
                              Engine::Transform* domain);
};

} // namespace Base::CheatPanel
