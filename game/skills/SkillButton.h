#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/events/EventList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Skills {

class SkillPanel;

// One skill's button in the skills bar. Everything it keeps in the preferences store is under keys
// built from its skill name (prefsName): the uses left ("<skill>_count"; the key's presence alone
// unlocks the skill), the copy of the uses taken at the first start of a special level
// ("<skill>_special", until that level is won) and the upgrade level ("skill_<skill>_level").
//
// A tap selects the skill; a ground tap (found by the panel) fires it through Spawn: one use and a
// cooldown, during which further taps cost nothing. With the extended edition on a special level the
// uses are endless. A locked or non-interactable button never fires.
class SkillButton : public Engine::Component {
public:
    static constexpr float FadedAlpha = 0.9f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float SelectedScale = 1.1f;
    static constexpr float GlowPulseScale = 1.05f;
    static constexpr float GlowPulseSeconds = 0.45f;
    // Effect objects appear this far along the world's right axis from the main camera.
    static constexpr float SpawnSideOffset = 10.0f;
    static constexpr const char* UsedSkillsEvent = "usedSkills";

    static std::string CountKey(std::string_view skill) { return std::string(skill) + "_count"; }
    static std::string SpecialKey(std::string_view skill) { return std::string(skill) + "_special"; }
    static std::string LevelKey(std::string_view skill) { return "skill_" + std::string(skill) + "_level"; }

    Engine::Handle<SkillPanel> panel;
    std::string prefsName;
    std::shared_ptr<const Engine::ObjectTemplate> skillTemplate;
    Engine::Handle<Engine::Text> countLabel;
    Engine::Handle<Engine::Text> endlessLabel;
    Engine::Handle<Engine::GameObject> locked;
    Engine::Handle<Engine::Image> fadeBG;
    Engine::Handle<Engine::Image> cooldownImage;
    float cooldownTime = 1.0f;
    Engine::Handle<Engine::Button> button;
    Engine::LayerMask surfaceLayer = Engine::LayerMask::Everything();
    Engine::Handle<Engine::GameObject> dot;
    Engine::Handle<Engine::Image> glow;
    Engine::Color unselectedColor = Engine::Color::White();
    Engine::Color selectedColor = Engine::Color::White();
    bool disableOnSpecial = false;
    Engine::Handle<Engine::Text> levelText;
    float skillCastTime = 1.0f;
    Engine::Handle<Engine::Image> frame;
    Engine::Handle<Engine::Animator> animator;
    Engine::EventList<> onClick;
    Engine::EventList<> onSpawn;
    Engine::Handle<Engine::GameObject> temporaryLock;
    std::vector<std::string> upgradeIcons;
    bool spawnOnlyOnNavmesh = false;
    std::string SkillName;
    Engine::Handle<Engine::Image> icon;

    bool Locked() const { return _locked; }
    int Count() const { return _count; }
    void SetCount(int value);
    bool Selected() const { return _selected; }
    int UpgradeLevel() const { return _skillUpgradeLevel; }
    bool InCooldown() const { return _inCooldown; }
    Engine::Vector3 SpawnPosition() const { return _spawnPosition; }
    // The cooldown in use: the authored one, halved on a special level (once, however often the
    // button is reset).
    float CooldownSeconds() const;
    // Uses cost nothing and an empty count fires: the extended edition on a special level.
    static bool EndlessUses();
    // Interactable, unlocked and not held by a special level's lock.
    bool CanFire() const;

    void ButtonClick(bool vibro);
    bool Select();
    void Unselect();
    void Disable();
    void Enable();
    void Spawn(Engine::Vector3 target);
    void ResetData();
    void LockSkill();
    void UnlockSkill();
    void Unlock();
    void SetStoredCount(int count);
    bool IsUnlocked() const;
    bool IsUpgradeAvailable() const;
    void Upgrade();
    // The icon of the next upgrade level; empty when the stored level is already the last.
    std::string GetNextUpgradeIcon();
    std::string GetCurrentIcon() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<SkillButton>& t);

private:
    void ReadUpgradeLevel();
    void ShowLevelIcon();
    void TakeSpawnPosition();
    void ShowUnlocked();
    void ShowLocked();
    void SelectionColour(Engine::Color colour);
    void Refuse();
    void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) const;
    template <typename G> void SetGraphicActive(const Engine::Handle<G>& graphic, bool active) const;
    void Save();

    Engine::Vector3 _spawnPosition;
    bool _locked = false;
    int _count = 0;
    bool _selected = false;
    bool _inCooldown = false;
    bool _heldOnSpecial = false;
    int _skillUpgradeLevel = 0;
    Engine::ListenerId _clickListener;
    bool _hasClickListener = false;
    Engine::ListenerId _winListener;
    bool _hasWinListener = false;
    Engine::Tween _cooldown;
    Engine::Tween _glowPulse;
};

} // namespace Skills
