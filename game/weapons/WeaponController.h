#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/characters/CharactersBase.h"
#include "game/common/SerializableDictionary.h"
#include "game/weapons/WeaponsManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Weapons::WeaponsControl {

// The stands of one level scene and the placing of weapons on them before the level starts.
// Waiting (selecting false) → picking (OnSelect with a callback) → placing (the setup task runs
// after a tap on a stand) → back to waiting or picking; when the last required stand is mounted
// StartGame starts the level and disables the controller (no more taps).
//
// Stands to fill, decided when created: 2 before the level shown as 20, with fewer than three
// usable weapons or with the remote flag Harder; else 3. Levels 0 and 1 fill one. Never more than the
// usable weapons (unlocked and not after-locked; at least one): a player with a single weapon would
// otherwise face a level that cannot start. The cheat setting WeaponsCount, when above 0, overrides
// all of it (clamped to the number of stands).
class WeaponController : public Engine::Component {
public:
    static inline Engine::Handle<WeaponController> Instance;

    // The tag of a stand that can still be tapped, and the tag it gets once mounted.
    static constexpr std::string_view SelectableTag = "SelectableStand";
    static constexpr std::string_view MountedTag = "Untagged";
    static constexpr std::string_view StandLayer = "Stand";

    Engine::Handle<CharactersLogic::CharactersBase> charactersBase;
    Engine::Handle<Engine::Camera> camera;
    // Per stand index: locked while the first-level tutorial is not done (no "Tutorial" key).
    std::vector<bool> lockedForTutoral;
    // Set by OnSelect, invoked with (stand index, upgrade level) when a stand is tapped.
    std::function<void(int, int)> selectAction;
    // The stands; when empty, every stand of the scene is collected when created.
    std::vector<Engine::Handle<WeaponsManager>> WeaponsStands;
    int weaponCount = 2;
    bool selecting = false;
    int selectedUpgradeLevel = 0;
    // Weapon name → the weapon's item name for analytics and sound switches (editor data).
    SerializableDictionary<std::string, std::string> PrefixToNameDictionary;
    // True while a tapped stand loads its weapon.
    bool SomeWeaponIsSetuping = false;

    // Called by the weapon bar: with a callback a weapon is picked and waits for a stand (a light
    // haptic impulse); without one, picking ends. An empty weaponName keeps the previous one.
    void OnSelect(std::function<void(int, int)> action, int upgradeLevel, const std::string& weaponName);
    // Mounts weapon `name` at upgrade `level` on stand `index` and reports "setupWeapons".
    void SetupWeapon(int index, const std::string& name, int level, bool forTest);
    void StartGame();
    // One stand fewer to fill; starts the level when it was the last.
    void DiscCountAndStartGame();
    // Folds away the stands that were not set up (switched off 2 s later).
    void HideOther();
    // Switches every stand on, except one avoided on this level.
    void ShowAll();
    void ResetWeapons();
    int GetWeaponCount() const { return weaponCount; }
    // Why the level cannot start as things stand: fewer free stands (switched on for this level, not
    // locked for the tutorial), or fewer weapons left to place on them (usable, not yet mounted,
    // carried by a free stand), than stands still to fill. Empty while it can, once it has started,
    // while a stand loads, and on a special level (its weapons are placed for the player). Walks the
    // stands and the catalogue: call it now and then, not every frame.
    std::string WhyCannotStart() const;
    const std::vector<Engine::Handle<WeaponsManager>>& GetManagers() const { return WeaponsStands; }
    // Kept for the interface buttons that call them; they do nothing.
    void SetPreviewState(bool state) { (void)state; }
    void WeaponDenc() {}

    const std::vector<bool>& SetupedWeapons() const { return _setupedWeapons; }
    const std::string& SelectedWeaponName() const { return m_selectedWeaponName; }
    const std::string& LastSelectedName() const { return m_lastSelectedName; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<WeaponController>& t) {
        t.Field("charactersBase", &WeaponController::charactersBase)
            .Field("lockedForTutoral", &WeaponController::lockedForTutoral)
            .Field("WeaponsStands", &WeaponController::WeaponsStands)
            .Field("weaponCount", &WeaponController::weaponCount)
            .Field("PrefixToNameDictionary", &WeaponController::PrefixToNameDictionary)
            .Method("StartGame", &WeaponController::StartGame)
            .Method("DiscCountAndStartGame", &WeaponController::DiscCountAndStartGame)
            .Method("HideOther", &WeaponController::HideOther)
            .Method("ShowAll", &WeaponController::ShowAll)
            .Method("ResetWeapons", &WeaponController::ResetWeapons)
            .Method("SetPreviewState", &WeaponController::SetPreviewState)
            .Method("WeaponDenc", &WeaponController::WeaponDenc);
    }

private:
    Engine::Task SetupTask(Engine::Handle<Engine::GameObject> hit);
    CharactersLogic::CharactersBase* Roster() const;

    std::vector<bool> _setupedWeapons;
    std::string m_selectedWeaponName;
    std::string m_lastSelectedName;
};

} // namespace Weapons::WeaponsControl
