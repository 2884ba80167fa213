#include "game/weapons/WeaponController.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/characters/CharactersBase.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"
#include "game/ui/UIController.h"
#include "game/ui/tutorials/TutorialController.h"
#include "game/weapons/WeaponKeys.h"
#include "game/weapons/WeaponsProgression.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

namespace Weapons::WeaponsControl {

namespace {

using Bridge = ZorvikBridge::ZorvikBridge;

LevelsData::LevelLoader* Loader() {
    return LevelsData::LevelLoader::Loader.Get();
}

// The level number (0 while the tutorial is current); before the loader has started, from the
// same stored key.
int CurrentLevel(Engine::Context& ctx) {
    if (const auto* loader = Loader()) return loader->Level();
    return LevelsData::SavedProgress(*ctx.store).GameLevel() + 1;
}

} // namespace

// The assigned roster wins over the shared instance. The result can still be null, in which case
// StartGame skips the start signal but closes the picking all the same.
CharactersLogic::CharactersBase* WeaponController::Roster() const {
    if (auto* roster = charactersBase.Get()) return roster;
    return CharactersLogic::CharactersBase::Instance.Get();
}

void WeaponController::Awake() {
    Engine::Context& ctx = Ctx();
    Instance = this;
    const int level = CurrentLevel(ctx);
    const WeaponsProgression* progression = WeaponsProgression::Instance.Get();
    const int usable = progression ? progression->GetUnlockedWeaponsCount() : 0;
    weaponCount = (level + 1 < 20 || usable < 3 || Bridge::Harder()) ? 2 : 3;
    if (WeaponsStands.empty())
        for (WeaponsManager* stand : ctx.world.FindObjectsOfType<WeaponsManager>(true))
            WeaponsStands.emplace_back(stand);
    camera = Engine::Camera::Main(ctx.world);
    _setupedWeapons.assign(WeaponsStands.size(), false);
    if (const auto* loader = Loader(); loader && loader->Level() <= 1) weaponCount = 1;
    if (progression) weaponCount = std::min(weaponCount, std::max(1, usable));
    if (!(Loader() && Loader()->IsSpecialLevelSelected())) {
        const Engine::Handle<WeaponController> self(this);
        ctx.tweens
            .DelayedCall(0.5f,
                         [self] {
                             if (self) self->ShowAll();
                         })
            .SetTarget(this);
    }
    if (const int cheat = Base::CheatPanel::CheatPanelSettings::WeaponsCount; cheat > 0)
        weaponCount = std::clamp(cheat, 1, std::max(1, static_cast<int>(WeaponsStands.size())));
}

void WeaponController::OnDestroy() {
    // Another controller may have taken Instance in its own Awake; that one must stay registered.
    if (Instance.Get() == this) Instance.Reset();
}

void WeaponController::OnSelect(std::function<void(int, int)> action, int upgradeLevel,
                                const std::string& weaponName) {
    // Only the flag is lowered. The stored callback remains, but Update ignores taps while
    // selecting is false.
    if (!action) {
        selecting = false;
        return;
    }
    selecting = true;
    if (!weaponName.empty()) m_selectedWeaponName = weaponName;
    selectAction = std::move(action);
    selectedUpgradeLevel = upgradeLevel;
    if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
        haptics->PlayImpact(Platform::HapticImpact::Light);
}

namespace {
// A popup that dims the HUD with a lock (the super discount, the not-enough-money window) takes
// every tap while it is shown: the stands behind it do not.
bool InputLockedByPopup() {
    const UI::UIController* hud = UI::UIController::Instance.Get();
    const Engine::Image* dim = hud ? hud->bg.Get() : nullptr;
    return dim && dim->raycastTarget && dim->Enabled() && dim->GetGameObject().ActiveInHierarchy();
}
} // namespace

void WeaponController::Update() {
    Engine::Context& ctx = Ctx();
    // A tap while a stand loads is ignored: it would run the same pick's callback a second time.
    if (!selecting || SomeWeaponIsSetuping || !ctx.input.GetPointerDown()) return;
    if (InputLockedByPopup()) return;
    Engine::Camera* cam = camera.Get();
    if (!cam) cam = Engine::Camera::Main(ctx.world);
    if (!cam) return;
    const Engine::Ray ray = cam->ScreenPointToRay(ctx.input.PointerPosition());
    // The mask is the complement of the "Stand" layer's INDEX, not of its bit, as the game has always
    // cast it. It keeps every layer whose number is not a set bit of that index, and the stand layer
    // itself is always kept (bit L of the number L is never set), so the ray sees the stands and
    // nearly everything else; the nearest hit decides, and only a stand's tag lets it through.
    // Without a "Stand" layer the index is -1 and the mask empty: nothing is hit.
    const int standLayer = ctx.layers.NameToLayer(StandLayer);
    const Engine::LayerMask mask{~static_cast<std::uint32_t>(standLayer)};
    Engine::RaycastHit hit;
    if (!ctx.physics.Raycast(ray, hit, Engine::PhysicsWorld::Infinity, mask)) return;
    StartCoroutine(SetupTask(Engine::Handle<Engine::GameObject>(hit.GetGameObject())));
}

Engine::Task WeaponController::SetupTask(Engine::Handle<Engine::GameObject> hit) {
    Engine::Context& ctx = Ctx();
    Engine::GameObject* hitObject = hit.Get();
    if (!hitObject) co_return;
    const std::string hitName = hitObject->Name();
    ctx.log.Info("{0}", hitName);
    if (!hitObject->CompareTag(SelectableTag)) co_return;

    for (std::size_t i = 0; i < WeaponsStands.size(); ++i) {
        const Engine::Handle<WeaponsManager> stand = WeaponsStands[i];
        if (!stand) continue;
        if (i < lockedForTutoral.size() && lockedForTutoral[i] && !ctx.store->HasKey("Tutorial")) continue;
        if (stand->GetGameObject().Name() != hitName) continue;
        if (UI::Tutorials::TutorialController* tutorial = UI::Tutorials::TutorialController::Tutorial.Get())
            tutorial->Click();
        if (!selectAction) continue;

        SomeWeaponIsSetuping = true;
        auto action = selectAction;
        action(static_cast<int>(i), selectedUpgradeLevel);
        // Until the stand's creation task ends: it either mounts the weapon or gives up (a weapon the
        // stand does not carry, a missing template, ...). A stand that gives up stays free and
        // tappable, and the level goes on waiting for a weapon it can mount.
        while (stand && !stand->isSetuped && stand->IsMounting())
            co_await Engine::NextFrame{};
        if (!stand) {
            SomeWeaponIsSetuping = false;
            co_return;
        }
        if (!stand->isSetuped) {
            ctx.log.Error("WeaponController: stand '{0}' could not mount the weapon '{1}'; it stays free",
                          hitName, stand->LastSelectedName());
            if (i < _setupedWeapons.size()) _setupedWeapons[i] = false;
            selectAction = nullptr;
            SomeWeaponIsSetuping = false;
            co_return;
        }
        if (Bridge::AdditionalSounds()) {
            if (Audio::AudioController* audio = Loader() ? Loader()->AudioController() : nullptr) {
                audio->SetSwitch("Weapon", m_selectedWeaponName, stand->GetGameObject());
                audio->SendAudioEvent("Gun_mount", &stand->GetGameObject());
            }
        }
        selectAction = nullptr;
        if (Engine::GameObject* h = hit.Get()) h->SetTag(std::string(MountedTag));
        if (weaponCount-- == 1) StartGame();
        SomeWeaponIsSetuping = false;
    }
}

// Does not change weaponCount; counting is left to SetupTask and DiscCountAndStartGame.
void WeaponController::SetupWeapon(int index, const std::string& name, int level, bool forTest) {
    Engine::Context& ctx = Ctx();
    if (index < 0 || static_cast<std::size_t>(index) >= WeaponsStands.size() ||
        !WeaponsStands[static_cast<std::size_t>(index)]) {
        ctx.log.Error("WeaponController: no stand {0} (of {1}) to set up weapon '{2}' on", index,
                      WeaponsStands.size(), name);
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    _setupedWeapons[i] = true;
    ctx.log.Info("Setting up weapon {0}, on column {1}, level {2}", name, index, level);
    m_lastSelectedName = name;
    WeaponsStands[i]->Activate(name, level, forTest);

    const int shown = CurrentLevel(ctx) + 1;
    const std::string scene = Loader() ? Loader()->GetActiveSceneName() : Bridge::ActiveSceneName();
    // Stays empty for a weapon missing from the dictionary; the event is sent anyway.
    std::string item;
    if (auto it = PrefixToNameDictionary.find(name); it != PrefixToNameDictionary.end())
        item = it->second;
    else
        ctx.log.Warning("WeaponController: PrefixToNameDictionary has no item name for weapon '{0}'", name);
    nlohmann::ordered_json data;
    // With CurrentLevel at 4 the id ends in " (5)" and level is 5; an upgrade level of 0 is
    // reported as levelWeapon 1.
    data["id"] = scene + fmt::format(" ({0})", shown);
    data["level"] = shown;
    data["weapon"] = item;
    data["levelWeapon"] = level + 1;
    Bridge::TrackCustomEvent("setupWeapons", data);
}

// OnStart is raised at once and movement follows a second later. HideOther relies on the set-up
// flags, so stands in use must have gone through SetupWeapon before this.
void WeaponController::StartGame() {
    Engine::Context& ctx = Ctx();
    if (CharactersLogic::CharactersBase* roster = Roster()) {
        roster->OnStart.Invoke();
        const Engine::Handle<CharactersLogic::CharactersBase> h(roster);
        ctx.tweens
            .DelayedCall(1.0f,
                         [h] {
                             if (h) h->StartMovement();
                         })
            .SetTarget(roster);
    }
    selecting = false;
    HideOther();
    SetEnabled(false);
}

void WeaponController::DiscCountAndStartGame() {
    // Starts only on reaching exactly 0, so a further call, which takes the count to -1, does not
    // start the level again.
    if (--weaponCount == 0) StartGame();
}

void WeaponController::HideOther() {
    Engine::Context& ctx = Ctx();
    for (std::size_t i = 0; i < WeaponsStands.size(); ++i) {
        WeaponsManager* stand = WeaponsStands[i].Get();
        // A stand without an entry in the flag list counts as not set up and is hidden.
        if (!stand || (i < _setupedWeapons.size() && _setupedWeapons[i])) continue;
        stand->HideColumn();
        // The object's own handle is captured, so the delayed switch-off needs neither the stand
        // component nor this controller.
        const Engine::Handle<Engine::GameObject> object(&stand->GetGameObject());
        ctx.tweens
            .DelayedCall(2.0f,
                         [object] {
                             if (Engine::GameObject* o = object.Get()) o->SetActive(false);
                         })
            .SetTarget(&stand->GetGameObject());
    }
}

void WeaponController::ShowAll() {
    // A stand avoided on this level stays off: it switches itself off once its effects have loaded,
    // which may come before or after this call.
    for (const auto& s : WeaponsStands)
        if (WeaponsManager* stand = s.Get(); stand && !stand->IsAvoidedOnThisLevel())
            stand->GetGameObject().SetActive(true);
}

void WeaponController::ResetWeapons() {
    for (std::size_t i = 0; i < WeaponsStands.size(); ++i) {
        if (WeaponsManager* stand = WeaponsStands[i].Get();
            stand && i < _setupedWeapons.size() && _setupedWeapons[i])
            stand->Deactivate();
    }
    // Cleared after the loop, which needs the flags to find the stands to deactivate. The number
    // of stands left to fill is not touched.
    std::fill(_setupedWeapons.begin(), _setupedWeapons.end(), false);
}

std::string WeaponController::WhyCannotStart() const {
    if (!Enabled() || weaponCount <= 0 || SomeWeaponIsSetuping) return {};
    if (const auto* loader = Loader(); loader && loader->IsSpecialLevelSelected()) return {};
    Engine::Context& ctx = Ctx();
    const bool tutorialDone = ctx.store->HasKey("Tutorial");
    std::vector<const WeaponsManager*> freeStands;
    std::set<std::string> mounted;
    for (std::size_t i = 0; i < WeaponsStands.size(); ++i) {
        const WeaponsManager* stand = WeaponsStands[i].Get();
        if (!stand || stand->IsAvoidedOnThisLevel()) continue;
        if (stand->isSetuped || !stand->GetGameObject().CompareTag(SelectableTag)) {
            mounted.insert(stand->LastSelectedName());
            continue;
        }
        if (!tutorialDone && i < lockedForTutoral.size() && lockedForTutoral[i]) continue;
        freeStands.push_back(stand);
    }
    if (static_cast<int>(freeStands.size()) < weaponCount)
        return fmt::format("{0} free stand(s) for {1} still to fill", freeStands.size(), weaponCount);
    const WeaponsProgression* progression = WeaponsProgression::Instance.Get();
    if (!progression) return {};
    const WeaponKeys keys(*ctx.store);
    int placeable = 0;
    for (const auto& weapon : progression->GetAllUnlockedWeapons()) {
        if (!weapon || keys.AfterLocked(weapon->prefix) == 1 || mounted.contains(weapon->prefix)) continue;
        const bool carried =
            std::any_of(freeStands.begin(), freeStands.end(), [&](const WeaponsManager* stand) {
                return std::any_of(stand->weapons.begin(), stand->weapons.end(),
                                   [&](const WeaponElement& e) { return e.Name == weapon->prefix; });
            });
        if (carried) ++placeable;
    }
    if (placeable < weaponCount)
        return fmt::format("{0} weapon(s) left to place for {1} stand(s) still to fill", placeable,
                           weaponCount);
    return {};
}

} // namespace Weapons::WeaponsControl
