/*
 * Drives the debug panel from its creation to the level restart that applies a choice. Toggle
 * finds the live panel through Instance, which Awake sets and OnDestroy clears, or instantiates
 * the template; Start then fills the level, weapon and skill lists once. Buttons in the content
 * call the methods by the names registered in Fields. Some act at once on the HUD, the loader or
 * the store, while others only write CheatPanelSettings for the game to read. ShowPanel and Close
 * are a pair that also stops and restarts time, so actions that restart a level or load a scene
 * call Close first.
 */
#include "game/debug/CheatPanel.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/debug/CheatedSkillButton.h"
#include "game/debug/CheatedWeaponButton.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/DontDestroyOnLoadManager.h"
#include "game/startup/GameFilesCheck.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"
#include "game/ui/UIController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsProgression.h"

#include <charconv>

namespace Base::CheatPanel {

using LevelsData::LevelLoader;

// The strings are the names under which content refers to these fields and methods, so renaming
// one here means changing the content too. Instance and tempList are left out because they are
// filled at run time.
void CheatPanel::Fields(Engine::FieldTable<CheatPanel>& t) {
    t.Field("Tabs", &CheatPanel::Tabs)
        .Field("levelButton", &CheatPanel::levelButton)
        .Field("weaponButton", &CheatPanel::weaponButton)
        .Field("skillButton", &CheatPanel::skillButton)
        .Field("levelButtonsDomain", &CheatPanel::levelButtonsDomain)
        .Field("weaponsButtonDomain", &CheatPanel::weaponsButtonDomain)
        .Field("skillsButtonDomain", &CheatPanel::skillsButtonDomain)
        .Field("moneyField", &CheatPanel::moneyField)
        .Field("weaponsCountField", &CheatPanel::weaponsCountField)
        .Method("ShowPanel", &CheatPanel::ShowPanel)
        .Method("Close", &CheatPanel::Close)
        .Method("SwitchTab", &CheatPanel::SwitchTab)
        .Method("SaveAndApply", &CheatPanel::SaveAndApply)
        .Method("ResetProgress", &CheatPanel::ResetProgress)
        .Method("SetWeaponsCount", &CheatPanel::SetWeaponsCount)
        .Method("ResetWeaponsCount", &CheatPanel::ResetWeaponsCount)
        .Method("SetHighFPSMode", &CheatPanel::SetHighFPSMode)
        .Method("Victory", &CheatPanel::Victory)
        .Method("DisableAds", &CheatPanel::DisableAds)
        .Method("HideSkillPanel", &CheatPanel::HideSkillPanel)
        .Method("ShowSkillPanel", &CheatPanel::ShowSkillPanel)
        .Method("MakeLevelAsSpecial", &CheatPanel::MakeLevelAsSpecial)
        .Method("SetMoney", &CheatPanel::SetMoney)
        .Method("HideUI", &CheatPanel::HideUI)
        .Method("ShowUI", &CheatPanel::ShowUI)
        .Method("EnableVictoryScreen", &CheatPanel::EnableVictoryScreen)
        .Method("DisableVictoryScreen", &CheatPanel::DisableVictoryScreen)
        .Method("EnableVictoryParticle", &CheatPanel::EnableVictoryParticle)
        .Method("DisableVictoryParticle", &CheatPanel::DisableVictoryParticle)
        .Method("EnableLoseScreen", &CheatPanel::EnableLoseScreen)
        .Method("DisableLoseScreen", &CheatPanel::DisableLoseScreen)
        .Method("EnableWeaponCollectScreen", &CheatPanel::EnableWeaponCollectScreen)
        .Method("DisableWeaponCollectScreen", &CheatPanel::DisableWeaponCollectScreen)
        .Method("EnableUIPopups", &CheatPanel::EnableUIPopups)
        .Method("DisableUIPopups", &CheatPanel::DisableUIPopups)
        .Method("EnableDoubleCrowdMode", &CheatPanel::EnableDoubleCrowdMode)
        .Method("RestartLevel", &CheatPanel::RestartLevel)
        .Method("SelectLevel", &CheatPanel::SelectLevel);
}

// The whole text must be consumed: "-12" gives -12, but "12a" stops at the "a", so ptr is not end
// and the result is empty. A leading space or plus sign is refused, and a number too large for int
// comes back as an error code, not a wrapped value. Callers treat the empty result as "change
// nothing".
std::optional<int> CheatPanel::ParseInteger(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void CheatPanel::Toggle(Engine::Context& ctx) {
    // A closed panel is only inactive and still registered in Instance, so it is shown again here
    // instead of a second copy being made.
    if (CheatPanel* panel = Instance.Get()) {
        if (panel->GetGameObject().ActiveSelf())
            panel->Close();
        else
            panel->ShowPanel();
        return;
    }
    const auto asset = ctx.content.LoadTemplate(TemplateId);
    if (!asset) {
        ctx.log.Error("CheatPanel: the panel's template '{0}' does not load", TemplateId);
        return;
    }
    Engine::GameObject* copy = ctx.assets.Instantiate(*asset, nullptr);
    CheatPanel* panel = copy ? copy->GetComponentInChildren<CheatPanel>(true) : nullptr;
    // A copy without the component could never be found through Instance or closed, so it is
    // destroyed at once and does not stay in the scene.
    if (!panel) {
        ctx.log.Error("CheatPanel: the template '{0}' has no CheatPanel", TemplateId);
        if (copy) ctx.Destroy(copy);
        return;
    }
    panel->ShowPanel();
}

void CheatPanel::Awake() {
    Instance = this;
}

void CheatPanel::OnDestroy() {
    // The check keeps a panel that is going away from clearing the registration of another one
    // that has since taken its place.
    if (Instance.Get() == this) Instance.Reset();
}

void CheatPanel::Start() {
    BuildLevels();
    BuildWeapons();
    BuildSkills();
}

// Makes one list row under domain. Null means the template or the parent is not set, or the copy
// failed; the Build methods then stop their loop, since the later rows would use the same template
// and parent.
Engine::GameObject* CheatPanel::Entry(const std::shared_ptr<const Engine::ObjectTemplate>& entry,
                                      Engine::Transform* domain) {
    if (!entry || !domain) return nullptr;
    return Ctx().assets.Instantiate(*entry, domain);
}

// Rows are numbered from 1, so a catalogue of three levels gives "Level 1" to "Level 3". Without a
// loader or a selected catalogue the count is 0 and the list stays empty.
void CheatPanel::BuildLevels() {
    const LevelLoader* loader = LevelLoader::Loader.Get();
    const int count = loader && loader->selectedLevelsData ? loader->selectedLevelsData->LevelsCount() : 0;
    Engine::Handle<CheatPanel> self(this);
    for (int n = 1; n <= count; ++n) {
        Engine::GameObject* copy = Entry(levelButton, levelButtonsDomain.Get());
        if (!copy) return;
        if (auto* label = copy->GetComponentInChildren<Engine::Text>(true))
            label->text = "Level " + std::to_string(n);
        if (auto* button = copy->GetComponentInChildren<Engine::Button>(true)) {
            // The listener holds a handle, not a raw pointer, so a click after the panel is gone
            // does nothing. The number n is captured by value, which gives each button its own
            // level.
            button->onClick.AddListener(this, [self, n] {
                if (CheatPanel* p = self.Get()) p->SelectLevel(n);
            });
        }
    }
}

void CheatPanel::BuildWeapons() {
    const auto* controller = Weapons::WeaponsControl::WeaponController::Instance.Get();
    const auto* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!controller || !progression) return;
    // The dictionary maps prefix to name and also holds entries that are not weapons, which
    // IsWeapon filters out. Setup takes the two in the opposite order, name first.
    for (const auto& [prefix, name] : controller->PrefixToNameDictionary) {
        if (!progression->IsWeapon(prefix)) continue;
        Engine::GameObject* copy = Entry(weaponButton, weaponsButtonDomain.Get());
        if (!copy) return;
        if (auto* entry = copy->GetComponentInChildren<CheatedWeaponButton>(true)) entry->Setup(name, prefix);
    }
}

void CheatPanel::BuildSkills() {
    const Skills::SkillPanel* bar = Skills::SkillPanel::Instance.Get();
    if (!bar) return;
    for (const auto& h : bar->GetSkills()) {
        Skills::SkillButton* skill = h.Get();
        // A skill button that no longer exists is passed over, and the rest of the bar still gets
        // its rows.
        if (!skill) continue;
        Engine::GameObject* copy = Entry(skillButton, skillsButtonDomain.Get());
        if (!copy) return;
        if (auto* entry = copy->GetComponentInChildren<CheatedSkillButton>(true))
            entry->Setup(skill->SkillName, skill);
    }
}

// Time is stopped by a scale of 0, so whatever hides the panel should go through Close, which sets
// the scale back to 1; deactivating the object alone would leave the game frozen.
void CheatPanel::ShowPanel() {
    GetGameObject().SetActive(true);
    Ctx().time.SetTimeScale(0.0f);
}

void CheatPanel::Close() {
    GetGameObject().SetActive(false);
    Ctx().time.SetTimeScale(1.0f);
}

// All pages are hidden first, so at most one is visible afterwards. An index outside Tabs, such as
// -1, leaves them all hidden.
void CheatPanel::SwitchTab(int index) {
    for (const auto& tab : Tabs)
        if (Engine::GameObject* page = tab.Get()) page->SetActive(false);
    if (index >= 0 && index < static_cast<int>(Tabs.size()))
        if (Engine::GameObject* page = Tabs[static_cast<std::size_t>(index)].Get()) page->SetActive(true);
}

void CheatPanel::SaveAndApply() {
    Engine::Context& ctx = Ctx();
    // The stop event goes out first, while the loader and its audio controller can still be
    // reached; DestroyAll and the scene load come after it.
    if (const LevelLoader* loader = LevelLoader::Loader.Get())
        if (Audio::AudioController* audio = loader->AudioController())
            audio->SendAudioEvent("Music_stop", &audio->GlobalSoundObject());
    // Restores the time scale before the start scene loads, which would otherwise begin with time
    // stopped.
    Close();
    ctx.store->Save();
    DontDestroyOnLoadManager::DestroyAll();
    ctx.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>(std::string(StartSceneId)));
}

// The store is emptied before SaveAndApply, so what gets saved is the empty store, and the game
// then starts again from the start scene. The switches in CheatPanelSettings are not part of the
// store and keep their values.
void CheatPanel::ResetProgress() {
    Ctx().store->DeleteAll();
    SaveAndApply();
}

// Typing "12" stores 12; text that does not parse leaves the earlier count in place.
// ResetWeaponsCount puts back 0, the value of normal play.
void CheatPanel::SetWeaponsCount() {
    if (const Engine::Text* field = weaponsCountField.Get())
        if (const auto count = ParseInteger(field->text)) CheatPanelSettings::WeaponsCount = *count;
}

void CheatPanel::ResetWeaponsCount() {
    CheatPanelSettings::WeaponsCount = 0;
}

// Sixty frames a second on any display: no vertical sync, the frame rate capped at 60. (Waiting for
// every second refresh, as a count of 2 does, would give 30 on a 60 Hz display.)
void CheatPanel::SetHighFPSMode() {
    Ctx().app.SetTargetFrameRate(HighFrameRate);
    Ctx().app.SetVSyncCount(0);
}

// Close runs even when there is no HUD, so time starts again either way.
void CheatPanel::Victory() {
    if (UI::UIController* hud = UI::UIController::Instance.Get()) hud->Victory();
    Close();
}

void CheatPanel::DisableAds() {
    ZorvikBridge::ZorvikBridge::ADsDisabled = true;
    ZorvikBridge::ZorvikBridge::HideBanner();
}

void CheatPanel::HideSkillPanel() {
    CheatPanelSettings::DisableSkillPanel = true;
}

void CheatPanel::ShowSkillPanel() {
    CheatPanelSettings::DisableSkillPanel = false;
}

void CheatPanel::MakeLevelAsSpecial() {
    Close();
    // The flag is set on the selected level object itself, and before ResetScene, so that the
    // restarted level finds it.
    if (const LevelLoader* loader = LevelLoader::Loader.Get())
        if (const auto& level = loader->SelectedLevel()) level->isSpecialLevel = true;
    if (UI::UIController* hud = UI::UIController::Instance.Get()) hud->ResetScene();
}

// The amount replaces the balance through the loader's money object. If the field or the loader is
// absent, or the text is not an integer, the balance stays as it is.
void CheatPanel::SetMoney() {
    const Engine::Text* field = moneyField.Get();
    LevelLoader* loader = LevelLoader::Loader.Get();
    if (!field || !loader) return;
    if (const auto money = ParseInteger(field->text)) loader->Money().SetMoneyDirty(*money);
}

// The panel is on a canvas of its own, not under the HUD, so it keeps its size.
void CheatPanel::HideUI() {
    // A filled tempList means the HUD is already hidden. Hiding it again would overwrite the saved
    // scales with those of the hidden elements, and ShowUI could not bring them back.
    if (!tempList.empty()) return;
    if (UI::UIController* hud = UI::UIController::Instance.Get()) tempList = hud->HideAllUI();
}

// Gives each transform that still exists its saved scale. Emptying the list afterwards is what
// lets HideUI work again.
void CheatPanel::ShowUI() {
    for (const auto& [transform, scale] : tempList)
        if (Engine::Transform* t = transform.Get()) t->SetLocalScale(scale);
    tempList.clear();
}

// The flags say "disable", so the Enable methods write false and the Disable methods true. They
// are static and outlive both the panel and the scene, so a switch stays as set until it is
// changed back or ResetAll runs.
void CheatPanel::EnableVictoryScreen() {
    CheatPanelSettings::DisableVictoryScreen = false;
}
void CheatPanel::DisableVictoryScreen() {
    CheatPanelSettings::DisableVictoryScreen = true;
}
// Separate from the victory screen flag: setting one does not change the other.
void CheatPanel::EnableVictoryParticle() {
    CheatPanelSettings::DisableVictoryParticleOnly = false;
}
void CheatPanel::DisableVictoryParticle() {
    CheatPanelSettings::DisableVictoryParticleOnly = true;
}
void CheatPanel::EnableLoseScreen() {
    CheatPanelSettings::DisableLoseScreen = false;
}
void CheatPanel::DisableLoseScreen() {
    CheatPanelSettings::DisableLoseScreen = true;
}
void CheatPanel::EnableWeaponCollectScreen() {
    CheatPanelSettings::DisableWeaponCollectScreen = false;
}
void CheatPanel::DisableWeaponCollectScreen() {
    CheatPanelSettings::DisableWeaponCollectScreen = true;
}
void CheatPanel::EnableUIPopups() {
    CheatPanelSettings::DisableUIPopups = false;
}
void CheatPanel::DisableUIPopups() {
    CheatPanelSettings::DisableUIPopups = true;
}
// The panel has no method that turns this back off; ResetAll does.
void CheatPanel::EnableDoubleCrowdMode() {
    CheatPanelSettings::EnableDoubleCrowdMode = true;
}

// Closing first sets time running again before the HUD resets the scene. Without a HUD only the
// closing happens.
void CheatPanel::RestartLevel() {
    Close();
    if (UI::UIController* hud = UI::UIController::Instance.Get()) hud->ResetScene();
}

void CheatPanel::SelectLevel(int entryNumber) {
    Engine::Context& ctx = Ctx();
    // Entry 5 stores 3, from which the level index becomes 4, the fifth level counted from 0. The
    // write has to come before the restart below, which is what brings the chosen level up.
    LevelsData::SavedProgress(*ctx.store).SaveGameLevel(StoredLevelFor(entryNumber));
    // A bonus level would restart its special level instead of the chosen one.
    if (LevelLoader* loader = LevelLoader::Loader.Get()) loader->IsBonusLevel = false;
    RestartLevel();
}

} // namespace Base::CheatPanel
