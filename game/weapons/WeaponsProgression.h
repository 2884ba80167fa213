#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/weapons/WeaponSettings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Weapons {

// The weapon catalogue at run time, in the player's unlock order. It restores that order from the
// preferences store at start-up, answers which weapons are unlocked, locked, after-locked (unlocked but
// held back behind a rewarded ad) or bought early in the shop (marked), computes the level at which
// each still-locked weapon unlocks, and moves a weapon the shop sold forward in the order. Survives
// scene loads; reached through Instance once LoadProgression has run.
//
// "Level" below is the level loader's current level number (0 while the tutorial is current). Every
// query walks the order once: O(n) for the n weapons of the catalogue (about twenty).
class WeaponsProgression : public Engine::Component {
public:
    static constexpr std::string_view StartingWeapon = "knife";
    // The hammer can never be after-locked.
    static constexpr std::string_view Hammer = "hummer";

    static inline Engine::Handle<WeaponsProgression> Instance;

    // The catalogue in its authored order (editor data); the saved order indexes into it.
    std::vector<std::shared_ptr<WeaponSettings>> weaponsOriginal;
    // The catalogue in the player's unlock order; empty until LoadProgression.
    std::vector<std::shared_ptr<WeaponSettings>> weapons;
    // Level at which each unmarked weapon unlocks; rebuilt by Rebuild.
    std::map<std::string, int> weaponUnlockLevels;

    // Once at start-up: restores the order ("weaponsOrder"; the authored order, stored, when it is
    // absent or unreadable), rebuilds the unlock levels and sets Instance.
    void LoadProgression();
    // The unlock levels along the order: each unmarked weapon 1 / unlockStep levels after the previous
    // one; a locked weapon whose turn is already past the current level moves the chain to start there.
    void Rebuild();
    // Stores the order as indexes into weaponsOriginal under "weaponsOrder"; saves.
    void SaveWeaponsOrder();

    bool AllWeaponsUnlocked() const;
    // Index in weaponsOriginal, −1 if absent.
    int GetOriginalWeaponIndex(const std::shared_ptr<WeaponSettings>& weapon) const;
    // Some weapon after the first three of the order is unlocked (the weapon bar's second page).
    bool SecondPageUnlocked() const;
    // Its unlock level; Level + 1 for a weapon without one (marked, or no catalogue weapon).
    int GetWeaponLevelUnlocking(std::string_view weaponName) const;
    // The weapon before the first one that is locked or marked; empty when that is the first.
    std::string GetLastUnlockedNotMarkedWeapon() const;
    // The weapon before the first locked one (the last of the order when all are unlocked); empty when
    // the first weapon is locked.
    std::string GetLastUnlockedWeapon() const;
    // The first weapon of the order with progress below 1 (the next to unlock); empty when none.
    std::string GetLastLockedWeapon() const;

    // Deletes the weapon's progress; saves.
    void LockWeapon(std::string_view name);
    // Progress 1 and "weapon_lastUnlockLevel" = Level + 1; saves.
    void UnlockWeapon(std::string_view name);
    // Stores 1 when afterlockState and the weapon is not the hammer, else 0; saves.
    void SetWeaponAfterLock(std::string_view name, bool afterlockState);
    bool IsWeaponAfterlocked(std::string_view name) const;
    void IncreaseRewardedWeaponCount();
    // Counts from 1.
    int GetUnlockedRewardedWeaponsCount() const;
    // Unlocked and not after-locked.
    int GetUnlockedWeaponsCount() const;
    // True for the starting weapon, else when some weapon of the order has that name.
    bool IsWeapon(std::string_view prefix) const;
    // The first weapon of the authored order with progress below 1, or null.
    std::shared_ptr<WeaponSettings> GetLastLockedWeaponSettings() const;
    // Marks the weapon as sold by the shop at `level`; saves.
    void MarkWeaponAsUnlockedBySlots(std::string_view prefix, int level);
    // The locked weapons in order, without the first of them (the next to unlock is never offered).
    std::vector<std::shared_ptr<WeaponSettings>> GetAllHardLockedWeapons() const;
    // Moves a weapon right before the first still-locked weapon of the authored order; rebuilds the
    // unlock levels and saves the order. The shop unlocks and marks the weapon first. A weapon not in
    // the order is ignored; with no locked weapon left to stand before, it keeps its place.
    void InsertWeaponToLastUnlocked(const std::shared_ptr<WeaponSettings>& selected);
    std::vector<std::shared_ptr<WeaponSettings>> GetAllUnlockedWeapons() const;
    bool IsWeaponMarked(std::string_view name) const;
    // The level stored with the mark, 0 when absent.
    int GetMarkedWeaponUnlockLevel(std::string_view name) const;

    void OnDestroy() override;

    static void Fields(Engine::FieldTable<WeaponsProgression>& t) {
        t.Field("weaponsOriginal", &WeaponsProgression::weaponsOriginal)
            .Check(&WeaponsProgression::CheckCatalogue);
    }
    // Every entry set and every name used once (names key the saved progress and the unlock levels).
    static void CheckCatalogue(const WeaponsProgression& progression, Engine::ContentReader& reader);

private:
    int Level() const;
    bool IsUnlocked(const WeaponSettings& weapon) const;
    // The saved order as weapons, or nothing (with a warning naming the value) when it is not a JSON
    // array of distinct indexes into weaponsOriginal naming at least one weapon.
    std::optional<std::vector<std::shared_ptr<WeaponSettings>>> ReadSavedOrder() const;
    // Appends, in authored order, every catalogue weapon the restored order leaves out (a catalogue
    // that grew since the order was saved, or an order that lost weapons); true when it added any.
    bool CompleteSavedOrder();
    void StoreAuthoredOrder();
};

} // namespace Weapons
