/*
 * Runs one skill button, from its stored number of uses to the effect it fires. Start reads the
 * preferences store and shows the button locked or unlocked; a click selects it and informs the
 * panel; Spawn checks the state, creates the effect, starts the cooldown, takes one use and sets
 * the effect flying. The count key carries two facts: its presence means unlocked, its value is
 * the uses left. On special levels a snapshot under a second key restores the count on a retry,
 * until a win deletes it.
 */
#include "game/skills/SkillButton.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/skills/SkillBehaviour.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/LevelLoader.h"
#include "platform/haptics/Haptics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Skills {

namespace Bridge = ZorvikBridge;
using Base::Helpers;

namespace {
LevelsData::LevelLoader* Loader() {
    return LevelsData::LevelLoader::Loader.Get();
}

bool SpecialLevel() {
    LevelsData::LevelLoader* loader = Loader();
    return loader && loader->IsSpecialLevelSelected();
}

int LevelIndex() {
    LevelsData::LevelLoader* loader = Loader();
    return loader ? loader->Level() : 0;
}

void Send(Engine::GameObject& sender, std::string_view event) {
    if (!Bridge::ZorvikBridge::AdditionalSounds()) return;
    if (LevelsData::LevelLoader* loader = Loader())
        if (Audio::AudioController* audio = loader->AudioController()) audio->SendAudioEvent(event, &sender);
}

void Haptic(Engine::Context& ctx, Platform::HapticImpact impact) {
    if (auto* haptics = ctx.services.Find<Platform::Haptics>()) haptics->PlayImpact(impact);
}

// The roster of a level that is over: skills are refused after a win or a loss.
bool LevelOver() {
    // Without a roster the level counts as still running, so skills are not refused.
    CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    return roster && (roster->Won() || roster->losed);
}
} // namespace

void SkillButton::Fields(Engine::FieldTable<SkillButton>& t) {
    t.Field("panel", &SkillButton::panel)
        .Field("prefsName", &SkillButton::prefsName)
        .Field("skillTemplate", &SkillButton::skillTemplate)
        .Field("countLabel", &SkillButton::countLabel)
        .Field("endlessLabel", &SkillButton::endlessLabel)
        .Field("locked", &SkillButton::locked)
        .Field("fadeBG", &SkillButton::fadeBG)
        .Field("cooldownImage", &SkillButton::cooldownImage)
        .Field("cooldownTime", &SkillButton::cooldownTime)
        .Field("button", &SkillButton::button)
        .Field("surfaceLayer", &SkillButton::surfaceLayer)
        .Field("dot", &SkillButton::dot)
        .Field("glow", &SkillButton::glow)
        .Field("unselectedColor", &SkillButton::unselectedColor)
        .Field("selectedColor", &SkillButton::selectedColor)
        .Field("disableOnSpecial", &SkillButton::disableOnSpecial)
        .Field("levelText", &SkillButton::levelText)
        .Field("skillCastTime", &SkillButton::skillCastTime)
        .Field("frame", &SkillButton::frame)
        .Field("animator", &SkillButton::animator)
        .Field("onClick", &SkillButton::onClick)
        .Field("onSpawn", &SkillButton::onSpawn)
        .Field("temporaryLock", &SkillButton::temporaryLock)
        .Field("upgradeIcons", &SkillButton::upgradeIcons)
        .Field("spawnOnlyOnNavmesh", &SkillButton::spawnOnlyOnNavmesh)
        .Field("SkillName", &SkillButton::SkillName)
        .Field("icon", &SkillButton::icon)
        .Method("ButtonClick", &SkillButton::ButtonClick)
        .Method("ResetData", &SkillButton::ResetData)
        .Method("LockSkill", &SkillButton::LockSkill)
        .Method("UnlockSkill", &SkillButton::UnlockSkill)
        .Method("Unlock", &SkillButton::Unlock)
        .Method("Upgrade", &SkillButton::Upgrade);
}

// Needs both the extended edition flag and a special level. Where it holds, a count of 0 still
// fires and firing takes no use.
bool SkillButton::EndlessUses() {
    return Bridge::ZorvikBridge::ExtendedEdition() && SpecialLevel();
}

float SkillButton::CooldownSeconds() const {
    // A cooldownTime of 8 becomes 4 seconds on a special level.
    return SpecialLevel() ? cooldownTime * 0.5f : cooldownTime;
}

bool SkillButton::CanFire() const {
    if (_locked || _heldOnSpecial) return false;
    // Disable blocks firing as well as clicks, because interactable is read here. With no button
    // assigned, only the two flags above decide.
    const Engine::Button* b = button.Get();
    return !b || b->interactable;
}

// --- count and store ---------------------------------------------------------------------------

void SkillButton::SetCount(int value) {
    _count = value;
    if (Engine::Text* label = countLabel.Get()) label->text = std::to_string(value);
    // Written without a save of its own: the store is saved with the level's other writes.
    Ctx().store->SetInt(CountKey(prefsName), value);
    // With endless uses an empty count can still fire, so the button is not shown as faded.
    if (value == 0 && !EndlessUses())
        if (Engine::Image* fade = fadeBG.Get()) Helpers::DOFadeAlpha(*fade, FadedAlpha, FadeSeconds);
}

void SkillButton::Save() {
    if (!Ctx().store->Save())
        Ctx().log.Error("SkillButton {0}: the preferences store was not saved", prefsName);
}

// Deleting the key is what locks the skill; storing 0 would not, as IsUnlocked only asks whether
// the key exists. The button on screen follows when Start or ResetData next reads the store.
void SkillButton::LockSkill() {
    Ctx().store->DeleteKey(CountKey(prefsName));
    Save();
}

// Creates the key with no uses: the skill counts as unlocked, but Select refuses it until uses are
// added, unless they are endless. A count already stored is replaced by 0.
void SkillButton::UnlockSkill() {
    Ctx().store->SetInt(CountKey(prefsName), 0);
    Save();
}

void SkillButton::Unlock() {
    Ctx().store->SetInt(CountKey(prefsName), 999);
    Save();
}

// Writes past SetCount, so _count and the label keep their old values. Follow it with ResetData,
// or the next SetCount writes its own number over this one. Storing 0 also unlocks the skill.
void SkillButton::SetStoredCount(int count) {
    Ctx().store->SetInt(CountKey(prefsName), count);
    Save();
}

bool SkillButton::IsUnlocked() const {
    return Ctx().store->HasKey(CountKey(prefsName));
}

// --- upgrades ----------------------------------------------------------------------------------

void SkillButton::ReadUpgradeLevel() {
    // A negative stored level is raised to 0, because the level is later cast to an unsigned index
    // into upgradeIcons.
    _skillUpgradeLevel = std::max(0, Ctx().store->GetInt(LevelKey(prefsName), 0));
}

// With 3 icons, level 1 can still be upgraded (2 < 3) and level 2 cannot (3 < 3 fails).
bool SkillButton::IsUpgradeAvailable() const {
    // Against the icon list: a stored level at or past the last icon has no upgrade left.
    return _skillUpgradeLevel + 1 < static_cast<int>(upgradeIcons.size());
}

// Raises the level in the store, not in the field; ResetData then reads it back and refreshes the
// icon, level text and count together.
void SkillButton::Upgrade() {
    Engine::Context& ctx = Ctx();
    ctx.store->SetInt(LevelKey(prefsName), ctx.store->GetInt(LevelKey(prefsName), 0) + 1);
    Save();
    ResetData();
}

// Reads the store again first, so a level written elsewhere is taken into account. With 3 icons,
// level 1 gives the icon at index 2, and level 2 gives an empty string.
std::string SkillButton::GetNextUpgradeIcon() {
    ReadUpgradeLevel();
    const std::size_t next = static_cast<std::size_t>(_skillUpgradeLevel) + 1;
    return next < upgradeIcons.size() ? upgradeIcons[next] : std::string();
}

// Uses the level as last read, without going to the store. In the extended edition level 5 with 3
// icons gives index 2, the last one; otherwise the answer is the sprite the icon image shows now.
std::string SkillButton::GetCurrentIcon() const {
    if (Bridge::ZorvikBridge::ExtendedEdition() && !upgradeIcons.empty())
        return upgradeIcons[std::min(static_cast<std::size_t>(_skillUpgradeLevel), upgradeIcons.size() - 1)];
    const Engine::Image* i = icon.Get();
    return i ? i->sprite : std::string();
}

void SkillButton::ShowLevelIcon() {
    if (upgradeIcons.empty()) return;
    // A stored level past the list shows the last icon.
    const std::size_t index = std::min(static_cast<std::size_t>(_skillUpgradeLevel), upgradeIcons.size() - 1);
    if (Engine::Image* i = icon.Get()) i->sprite = upgradeIcons[index];
}

// --- lifecycle ---------------------------------------------------------------------------------

void SkillButton::SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) const {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

template <typename G>
void SkillButton::SetGraphicActive(const Engine::Handle<G>& graphic, bool active) const {
    if (G* g = graphic.Get()) g->GetGameObject().SetActive(active);
}

void SkillButton::TakeSpawnPosition() {
    // The offset follows the fixed Right direction, not the way the camera is turned. Without a
    // main camera the previous position is kept.
    if (Engine::Camera* cam = Engine::Camera::Main(Ctx().world))
        _spawnPosition = cam->GetTransform().Position() + Engine::Vector3::Right() * SpawnSideOffset;
}

void SkillButton::Awake() {
    // Has to come before ShowLevelIcon, which uses the level as an index.
    ReadUpgradeLevel();
    // With no icon list, the image's own sprite becomes its single entry: ShowLevelIcon then
    // leaves the picture unchanged at any level, and no upgrade is available (0 + 1 < 1 fails).
    if (upgradeIcons.empty())
        if (Engine::Image* i = icon.Get()) upgradeIcons = {i->sprite};
    ShowLevelIcon();
    if (!Bridge::ZorvikBridge::ExtendedEdition()) SetGraphicActive(levelText, false);
    if (EndlessUses()) {
        SetGraphicActive(countLabel, false);
        SetGraphicActive(endlessLabel, true);
    }
}

void SkillButton::ShowLocked() {
    // A locked button keeps no uses, no click listener and no selection.
    _locked = true;
    // Only the field is cleared. SetCount would also write the count key, and the presence of that
    // key would unlock the skill.
    _count = 0;
    if (Engine::Text* label = countLabel.Get()) label->text = "0";
    if (_hasClickListener)
        if (Engine::Button* b = button.Get()) b->onClick.RemoveListener(_clickListener);
    _hasClickListener = false;
    if (_selected) Unselect();
    _selected = false;
    SetActive(locked, true);
    SetActive(dot, false);
}

void SkillButton::ShowUnlocked() {
    SetActive(locked, false);
    _locked = false;
    if (Engine::Text* t = levelText.Get()) t->text = fmt::format("LEVEL {0}", _skillUpgradeLevel + 1);
    if (Engine::Button* b = button.Get()) {
        // This method runs again on each ResetData of an unlocked skill; without the clearing, one
        // click would call ButtonClick several times. Listeners added to the button by other code
        // are dropped too.
        b->onClick.RemoveAllListeners();
        _clickListener = b->onClick.AddListener(this, [this] { ButtonClick(true); });
        _hasClickListener = true;
    }
    // SetCount is used for its label and its fade at 0. Its write cannot unlock anything, because
    // both callers have checked IsUnlocked first.
    SetCount(Ctx().store->GetInt(CountKey(prefsName), 0));
}

void SkillButton::Start() {
    Engine::Context& ctx = Ctx();
    const bool special = SpecialLevel();
    TakeSpawnPosition();
    if (Engine::Image* g = glow.Get()) {
        // Loops without end (-1), so it runs until OnDestroy kills it.
        _glowPulse = Engine::DOScale(g->GetTransform(), GlowPulseScale, GlowPulseSeconds)
                         .SetLoops(-1, Engine::LoopType::Yoyo)
                         .SetTarget(this);
    }
    // A snapshot left by a special level that was lost and skipped would overwrite, at the next
    // special level, every use earned since: a regular level drops it.
    if (!special && ctx.store->HasKey(SpecialKey(prefsName))) {
        ctx.store->DeleteKey(SpecialKey(prefsName));
        Save();
    }
    // A locked skill leaves here, so it takes no snapshot and listens for no win.
    if (!IsUnlocked()) {
        ShowLocked();
        return;
    }
    ShowUnlocked();
    if (special) {
        // A snapshot found here means an earlier try was not won. For example, entering with 5
        // uses stores 5; after 3 throws and a loss the count is 2, and the next Start sets it back
        // to 5.
        if (ctx.store->HasKey(SpecialKey(prefsName))) {
            SetCount(ctx.store->GetInt(SpecialKey(prefsName), 0));
        } else {
            ctx.store->SetInt(SpecialKey(prefsName), _count);
            Save();
        }
        // A win makes the spent uses final: with the snapshot gone, the next special level takes a
        // new one from the count that is left.
        if (CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get()) {
            _winListener = roster->OnWin.AddListener(this, [this] {
                Ctx().store->DeleteKey(SpecialKey(prefsName));
                Save();
            });
            _hasWinListener = true;
        }
        if (disableOnSpecial) {
            SetActive(temporaryLock, true);
            SetActive(dot, false);
            if (Engine::Button* b = button.Get()) b->interactable = false;
            // The flag is needed beside interactable: it stops Enable from switching the button on
            // again, makes CanFire refuse, and keeps ResetData from showing the dot.
            _heldOnSpecial = true;
        }
    }
}

// Brings the button in line with the store after an outside change. The special level steps of
// Start are not repeated, so the snapshot, the win listener and the hold stay as they are.
void SkillButton::ResetData() {
    Engine::Context& ctx = Ctx();
    ctx.log.Info("Resetting button {0}", GetGameObject().Name());
    ReadUpgradeLevel();
    ShowLevelIcon();
    TakeSpawnPosition();
    // A missing key also reads as 0, so this number serves the log and IsUnlocked decides.
    const int stored = ctx.store->GetInt(CountKey(prefsName), 0);
    if (!IsUnlocked()) {
        ctx.log.Info("{0}_count is {1}, nothing to reset", prefsName, stored);
        ShowLocked();
        return;
    }
    ctx.log.Info("{0}_count is {1}, reset", prefsName, stored);
    SetActive(dot, !_heldOnSpecial);
    ShowUnlocked();
}

void SkillButton::OnDestroy() {
    _cooldown.Kill();
    _glowPulse.Kill();
    // The roster is looked up again because it may already be gone when the button is destroyed.
    if (_hasWinListener)
        if (CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get())
            roster->OnWin.RemoveListener(_winListener);
}

// --- selection ---------------------------------------------------------------------------------

void SkillButton::SelectionColour(Engine::Color colour) {
    Engine::Image* f = frame.Get();
    if (!f) return;
    const Engine::Handle<Engine::Image> h(f);
    Ctx()
        .tweens
        .Float(0.0f, 1.0f, FadeSeconds,
               [h, colour](float t) {
                   // Each step blends from the colour the image has by then, not from the first
                   // one, so the change runs ahead of t: steps at 0.25 and 0.5 cover 0.25 and then
                   // 0.625 of the way. The last step, at 1, lands on the target colour.
                   if (Engine::Image* image = h.Get())
                       image->color = Engine::Color::Lerp(image->color, colour, t);
               })
        .SetTarget(f);
}

// A click on a button already selected does not toggle it off: Select is skipped and the panel's
// UnselectAll is called again. With vibro false there is neither haptic nor select sound.
void SkillButton::ButtonClick(bool vibro) {
    if (vibro) {
        Haptic(Ctx(), Platform::HapticImpact::Light);
        if (_count > 0) Send(GetGameObject(), "Skill_select");
    }
    // The assigned panel comes first, then the shared instance. With neither, the button still
    // selects itself.
    SkillPanel* owner = panel.Get();
    if (!owner) owner = SkillPanel::Instance.Get();
    if (!_selected) {
        if (!Select()) {
            _selected = false;
            return;
        }
        if (owner) {
            owner->selectedButton = this;
            owner->UnselectAll(this);
        }
    }
    _selected = true;
    if (owner) owner->UnselectAll(this);
}

void SkillButton::Refuse() {
    Send(GetGameObject(), "Skill_shake");
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Ended");
}

bool SkillButton::Select() {
    // The lock is tested apart from the count, because with endless uses a locked button would
    // otherwise pass with 0 uses.
    if (_locked || (_count <= 0 && !EndlessUses())) {
        Refuse();
        return false;
    }
    // The listeners run before this method sets _selected or starts the selected look.
    onClick.Invoke();
    Engine::DOScale(GetTransform(), SelectedScale, FadeSeconds).SetTarget(this);
    if (Engine::Image* g = glow.Get()) Helpers::DOFadeAlpha(*g, 1.0f, FadeSeconds);
    _selected = true;
    SelectionColour(selectedColor);
    return true;
}

// Changes the look and the flag only; the panel's selectedButton is left to the panel.
void SkillButton::Unselect() {
    Engine::DOScale(GetTransform(), 1.0f, FadeSeconds).SetTarget(this);
    if (Engine::Image* g = glow.Get()) Helpers::DOFadeAlpha(*g, 0.0f, FadeSeconds);
    _selected = false;
    SelectionColour(unselectedColor);
}

void SkillButton::Disable() {
    if (Engine::Button* b = button.Get()) b->interactable = false;
    if (Engine::Image* fade = fadeBG.Get()) Helpers::DOFadeAlpha(*fade, FadedAlpha, FadeSeconds);
}

void SkillButton::Enable() {
    if (_heldOnSpecial) return;
    if (Engine::Button* b = button.Get()) b->interactable = true;
    if (Engine::Image* fade = fadeBG.Get()) Helpers::DOFadeAlpha(*fade, 0.0f, FadeSeconds);
}

// --- firing ------------------------------------------------------------------------------------

void SkillButton::Spawn(Engine::Vector3 target) {
    Engine::Context& ctx = Ctx();
    // These refusals are silent, while an empty count below answers with the shake sound and the
    // animation.
    if (!CanFire() || LevelOver()) return;
    // Read once, so the check for uses and the later charge follow the same answer even if an
    // onSpawn listener changes the level state between them.
    const bool endless = EndlessUses();
    // 1.
    if (_count <= 0 && !endless) {
        Refuse();
        if (Bridge::ZorvikBridge::ExtendedEdition())
            if (SkillPanel* p = SkillPanel::Instance.Get()) p->SelectNextSkill();
        return;
    }
    // 2.
    if (_inCooldown) return;
    // 7. (made first) An effect template without its behaviour fires nothing and costs nothing.
    if (!skillTemplate) {
        ctx.log.Error("SkillButton {0}: no skill template to fire", prefsName);
        return;
    }
    // Created ahead of the cooldown and the charge, so a failure up to this point can simply
    // return with the count untouched.
    Engine::GameObject* effect =
        ctx.assets.Instantiate(*skillTemplate, _spawnPosition, Engine::Quaternion::Identity());
    if (!effect) return;
    SkillBehaviour* behaviour = effect->GetComponentInChildren<SkillBehaviour>(true);
    if (!behaviour) {
        ctx.log.Error("SkillButton {0}: the skill template has no skill behaviour", prefsName);
        ctx.Destroy(effect);
        return;
    }
    const Engine::Handle<SkillBehaviour> flight(behaviour);
    // 3.
    onSpawn.Invoke();
    // 4.
    _cooldown.Kill();
    if (Engine::Image* fill = cooldownImage.Get()) fill->fillAmount = 0.0f;
    const Engine::Handle<SkillButton> self(this);
    // The fill grows from 0 to 1 over the cooldown. OnComplete is the step that clears
    // _inCooldown; without it Spawn would go on returning early.
    _cooldown = ctx.tweens
                    .Float(0.0f, 1.0f, CooldownSeconds(),
                           [self](float v) {
                               if (SkillButton* b = self.Get())
                                   if (Engine::Image* fill = b->cooldownImage.Get()) fill->fillAmount = v;
                           })
                    .OnComplete([self] {
                        SkillButton* b = self.Get();
                        if (!b) return;
                        b->_inCooldown = false;
                        if (Engine::Image* fill = b->cooldownImage.Get()) {
                            fill->raycastTarget = false;
                            fill->fillAmount = 0.0f;
                        }
                    })
                    .SetTarget(this);
    _inCooldown = true;
    if (Engine::Image* fill = cooldownImage.Get()) fill->raycastTarget = true;
    // 5.
    if (!endless) SetCount(_count - 1);
    // 6.
    if (!Bridge::ZorvikBridge::ExtendedEdition()) {
        // The index starts at 0 and is reported from 1: in a scene named "Main", index 4 is sent
        // as level 5 with the id "Main (5)".
        const int level = LevelIndex() + 1;
        nlohmann::ordered_json data;
        data["id"] = Bridge::ZorvikBridge::ActiveSceneName() + " (" + std::to_string(level) + ")";
        data["level"] = level;
        data["skillName"] = prefsName;
        // Sent after the charge: 3 uses before the throw are reported as 2. Endless uses need the
        // extended edition, which is off in this branch.
        data["counter"] = _count;
        Bridge::ZorvikBridge::TrackCustomEvent(UsedSkillsEvent, data);
    }
    // 7. The onSpawn listeners may have destroyed it.
    if (SkillBehaviour* b = flight.Get()) b->Begin(target, skillCastTime);
    // 8.
    Haptic(ctx, Platform::HapticImpact::Light);
}

} // namespace Skills
