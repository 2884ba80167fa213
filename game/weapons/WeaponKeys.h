#pragma once

#include "engine/store/PreferencesStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace Weapons {

// Typed access to the saved keys of the weapon catalogue: unlock progress, after-lock, the shop's
// mark, the unlock order, the last unlock level and the count of rewarded unlocks. Every read gives
// its default; "Save" writes call the store's explicit save right after the write.
class WeaponKeys {
public:
    static constexpr std::string_view OrderKey = "weaponsOrder";
    static constexpr std::string_view LastUnlockLevelKey = "weapon_lastUnlockLevel";
    static constexpr std::string_view RewardedWeaponsKey = "rewarded_weapons";

    // "weapon_" + name: unlock progress 0..1.
    static std::string ProgressKey(std::string_view name) { return "weapon_" + std::string(name); }
    // "weapon_" + name + "_afterlocked": 1 while the weapon is held back behind a rewarded ad.
    static std::string AfterLockedKey(std::string_view name) { return ProgressKey(name) + "_afterlocked"; }
    // The bare name + "unlockedBySlots" (no separator, no "weapon_"): the level the shop sold it at.
    static std::string MarkKey(std::string_view name) { return std::string(name) + "unlockedBySlots"; }

    explicit WeaponKeys(Engine::PreferencesStore& store) : store(store) {}

    // Outside 0..1 reads as the nearest bound, not finite as 0, with a warning (a progress past 1
    // would never equal 1, so the weapon would never unlock).
    float UnlockProgress(std::string_view name) const {
        return store.ReadFloat(ProgressKey(name), 0.0f, 0.0f, 1.0f);
    }
    // Exactly 1 means unlocked; the progress steps clamp to [0, 1], so 1 is reached exactly.
    bool IsUnlocked(std::string_view name) const { return UnlockProgress(name) == 1.0f; }
    // Not saved at once: the progress steps of the victory flow reach the disk with its next save.
    void WriteUnlockProgress(std::string_view name, float progress) {
        store.SetFloat(ProgressKey(name), progress);
    }
    void SaveUnlocked(std::string_view name) {
        store.SetFloat(ProgressKey(name), 1.0f);
        store.Save();
    }
    void SaveLocked(std::string_view name) {
        store.DeleteKey(ProgressKey(name));
        store.Save();
    }

    int AfterLocked(std::string_view name) const { return store.GetInt(AfterLockedKey(name), 0); }
    void SaveAfterLocked(std::string_view name, int value) {
        store.SetInt(AfterLockedKey(name), value);
        store.Save();
    }

    bool IsMarked(std::string_view name) const { return store.HasKey(MarkKey(name)); }
    int MarkLevel(std::string_view name) const { return store.GetInt(MarkKey(name), 0); }
    void SaveMark(std::string_view name, int level) {
        store.SetInt(MarkKey(name), level);
        store.Save();
    }

    // The stored order as it is (any type: a corrupt store may hold an int there); empty when absent.
    std::optional<Engine::PrefValue> Order() const { return store.Get(OrderKey); }
    void SaveOrder(std::string_view json) {
        store.SetString(OrderKey, json);
        store.Save();
    }

    void SaveLastUnlockLevel(int shownLevel) {
        store.SetInt(LastUnlockLevelKey, shownLevel);
        store.Save();
    }

    int RewardedWeapons() const { return store.GetInt(RewardedWeaponsKey, 1); }
    void SaveRewardedWeapons(int count) {
        store.SetInt(RewardedWeaponsKey, count);
        store.Save();
    }

private:
    Engine::PreferencesStore& store;
};

} // namespace Weapons
