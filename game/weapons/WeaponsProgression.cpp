/*
 * Keeps the order in which weapons unlock and works out from it the level at which each becomes
 * available. LoadProgression fills `weapons` from the saved order or from the catalogue
 * `weaponsOriginal`, and Rebuild then turns that order into `weaponUnlockLevels`. Both lists point
 * to the same settings objects, so a weapon is matched by pointer and saved as its catalogue
 * index. Unlock and mark states are read from the store through WeaponKeys at each query, while
 * the unlock levels are a snapshot that stays as it is until Rebuild runs again.
 */
#include "game/weapons/WeaponsProgression.h"

#include "engine/Context.h"
#include "game/startup/DontDestroyOnLoadManager.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"
#include "game/ui/UIController.h"
#include "game/weapons/WeaponKeys.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Weapons {

// Names must be unique because the saved states and `weaponUnlockLevels` are keyed by prefix: two
// weapons with one name would share them. The name check dereferences the entry, so it relies on
// Fail not returning for an empty one.
void WeaponsProgression::CheckCatalogue(const WeaponsProgression& progression, Engine::ContentReader& reader) {
    auto atList = reader.Enter("weaponsOriginal");
    std::set<std::string> names;
    for (std::size_t i = 0; i < progression.weaponsOriginal.size(); ++i) {
        auto at = reader.Enter(i);
        const auto& weapon = progression.weaponsOriginal[i];
        if (!weapon) reader.Fail("the catalogue entry is empty");
        if (!names.insert(weapon->prefix).second)
            reader.Fail("the weapon name \"" + weapon->prefix + "\" is used twice in the catalogue");
    }
}

// The comparison keeps a second object that is being destroyed from clearing an Instance that
// points elsewhere.
void WeaponsProgression::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

int WeaponsProgression::Level() const {
    if (const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) return loader->Level();
    // Before the loader has started: the same number, from the same key.
    return LevelsData::SavedProgress(*Ctx().store).GameLevel() + 1;
}

bool WeaponsProgression::IsUnlocked(const WeaponSettings& weapon) const {
    return WeaponKeys(*Ctx().store).IsUnlocked(weapon.prefix);
}

void WeaponsProgression::LoadProgression() {
    // Tested before Instance is assigned below, so the object is registered to outlive scene loads
    // when no instance has been published yet.
    if (!Instance) Base::DontDestroyOnLoadManager::DontDestroyOnLoad(GetGameObject());
    if (auto saved = ReadSavedOrder()) {
        weapons = std::move(*saved);
        // The order is written back only when weapons were added; a complete saved order leaves
        // the store untouched.
        if (CompleteSavedOrder()) SaveWeaponsOrder();
    } else {
        StoreAuthoredOrder();
    }
    // Needs the final content of `weapons`. Instance is assigned after it, so code that goes
    // through Instance finds both the order and the levels filled.
    Rebuild();
    Instance = this;
}

// Accepts the saved order whole or not at all: one bad entry discards it, and LoadProgression then
// overwrites it with the catalogue's order. With four weapons, "[2,0,1,3]" is taken and "[2,0,2]"
// is refused. A shorter list such as "[2,0]" passes, since CompleteSavedOrder adds the rest.
std::optional<std::vector<std::shared_ptr<WeaponSettings>>> WeaponsProgression::ReadSavedOrder() const {
    const std::optional<Engine::PrefValue> stored = WeaponKeys(*Ctx().store).Order();
    if (!stored) return std::nullopt;
    auto reject = [&](std::string_view why) {
        Ctx().log.Warning("WeaponsProgression: the saved weapon order \"{0}\" {1}; using the catalogue's order",
                          stored->ToString(), why);
        return std::nullopt;
    };
    const std::string* text = std::get_if<std::string>(&stored->value);
    if (!text) return reject("is not text");
    // The false argument turns off exceptions, so malformed text comes back as a discarded value
    // that the next test catches.
    const nlohmann::json order = nlohmann::json::parse(*text, nullptr, false);
    if (order.is_discarded() || !order.is_array()) return reject("is not a JSON array");
    // An empty array is valid only for an empty catalogue.
    if (order.empty() && !weaponsOriginal.empty()) return reject("names no weapon");
    std::vector<std::shared_ptr<WeaponSettings>> result;
    std::vector<bool> seen(weaponsOriginal.size(), false);
    for (const nlohmann::json& entry : order) {
        if (!entry.is_number_integer()) return reject("holds an entry that is not an int");
        // Read as 64 bits so that a large number is not cut down to a plausible index before the
        // range check.
        const auto index = entry.get<std::int64_t>();
        if (index < 0 || index >= static_cast<std::int64_t>(weaponsOriginal.size()))
            return reject("holds an index outside the " + std::to_string(weaponsOriginal.size()) +
                          " weapons of the catalogue");
        if (seen[static_cast<std::size_t>(index)]) return reject("holds an index twice");
        seen[static_cast<std::size_t>(index)] = true;
        result.push_back(weaponsOriginal[static_cast<std::size_t>(index)]);
    }
    return result;
}

// Appends the catalogue weapons missing from `weapons`, in catalogue order, and returns whether
// there were any. With five weapons, a saved 2,0,1 becomes 2,0,1,3,4.
bool WeaponsProgression::CompleteSavedOrder() {
    std::vector<bool> listed(weaponsOriginal.size(), false);
    bool startingListed = false;
    for (const auto& weapon : weapons) {
        const int index = GetOriginalWeaponIndex(weapon);
        if (index >= 0) listed[static_cast<std::size_t>(index)] = true;
        if (weapon && weapon->prefix == StartingWeapon) startingListed = true;
    }
    const bool catalogueHasStarting = std::any_of(weaponsOriginal.begin(), weaponsOriginal.end(),
                                                  [](const auto& w) { return w && w->prefix == StartingWeapon; });
    std::vector<std::string> added;
    for (std::size_t i = 0; i < weaponsOriginal.size(); ++i) {
        if (listed[i]) continue;
        weapons.push_back(weaponsOriginal[i]);
        added.push_back(weaponsOriginal[i] ? weaponsOriginal[i]->prefix : std::string("?"));
    }
    if (added.empty()) return false;
    const std::string names = fmt::format("{}", fmt::join(added, ", "));
    // A saved game from a shorter catalogue keeps its order and sees the new weapons at its end. An
    // order without the starting weapon is no order of this game's catalogue (partial or foreign): it
    // is completed the same way, never taken as it stands, and said so.
    if (catalogueHasStarting && !startingListed) {
        Ctx().log.Warning("WeaponsProgression: the saved weapon order leaves out the starting weapon \"{0}\"; "
                          "completed with {1}",
                          StartingWeapon, names);
    } else {
        Ctx().log.Info("WeaponsProgression: the catalogue's new weapons join the saved order: {0}", names);
    }
    return true;
}

void WeaponsProgression::StoreAuthoredOrder() {
    weapons = weaponsOriginal;
    SaveWeaponsOrder();
}

// Since positions in the catalogue are what is saved, inserting or reordering catalogue entries
// changes what existing saves mean; new weapons belong at its end. `weapons` must hold catalogue
// pointers only: any other would be saved as -1, and ReadSavedOrder would refuse the whole list.
void WeaponsProgression::SaveWeaponsOrder() {
    nlohmann::json order = nlohmann::json::array();
    for (const auto& weapon : weapons) order.push_back(GetOriginalWeaponIndex(weapon));
    WeaponKeys(*Ctx().store).SaveOrder(order.dump());
}

// Adds up the steps of the weapons in order. Take steps of 0.25, 0.5 and 0.2, that is 4, 2 and 5
// levels, at level 10 with the first weapon unlocked. The first gets 4; the second would get 6,
// which is already past, so it restarts at 10 + 2 = 12; the third gets 17.
void WeaponsProgression::Rebuild() {
    std::map<std::string, int> levels;
    const int level = Level();
    const WeaponKeys keys(*Ctx().store);
    int running = 0;
    for (const auto& weapon : weapons) {
        // A marked weapon adds no steps and gets no entry, so those after it move forward.
        if (!weapon || keys.IsMarked(weapon->prefix)) continue;
        // A step of zero or less is never divided by; such a weapon shares the level reached by
        // the ones before it.
        if (weapon->unlockStep > 0.0f) {
            // Rounded rather than truncated: a step of 0.34 gives 2.94, which must count as 3
            // levels, not 2.
            const int steps = static_cast<int>(std::lround(1.0f / weapon->unlockStep));
            running += steps;
            if (!keys.IsUnlocked(weapon->prefix) && running < level) running = level + steps;
        }
        // The catalogue check keeps names unique; a repeat would only overwrite its entry here.
        levels[weapon->prefix] = running;
    }
    weaponUnlockLevels = std::move(levels);
}

// Looks at the end of the order alone; an empty order counts as not all unlocked.
bool WeaponsProgression::AllWeaponsUnlocked() const {
    return !weapons.empty() && weapons.back() && IsUnlocked(*weapons.back());
}

int WeaponsProgression::GetOriginalWeaponIndex(const std::shared_ptr<WeaponSettings>& weapon) const {
    auto it = std::find(weaponsOriginal.begin(), weaponsOriginal.end(), weapon);
    return it == weaponsOriginal.end() ? -1 : static_cast<int>(it - weaponsOriginal.begin());
}

bool WeaponsProgression::SecondPageUnlocked() const {
    // The first three weapons in the order are left out, so with three or fewer the answer is
    // false.
    for (std::size_t i = 3; i < weapons.size(); ++i)
        if (weapons[i] && IsUnlocked(*weapons[i])) return true;
    return false;
}

int WeaponsProgression::GetWeaponLevelUnlocking(std::string_view weaponName) const {
    auto it = weaponUnlockLevels.find(std::string(weaponName));
    // A name without an entry, such as a marked or unknown weapon, is reported as opening at the
    // next level.
    return it == weaponUnlockLevels.end() ? Level() + 1 : it->second;
}

// Walks the unbroken run at the front of the order and stops at the first weapon that is locked or
// marked. If A and B are unlocked, C is marked and D is unlocked, the result is B; it is empty
// when the first weapon already stops the walk.
std::string WeaponsProgression::GetLastUnlockedNotMarkedWeapon() const {
    const WeaponKeys keys(*Ctx().store);
    std::string last;
    for (const auto& weapon : weapons) {
        if (!weapon || !keys.IsUnlocked(weapon->prefix) || keys.IsMarked(weapon->prefix)) break;
        last = weapon->prefix;
    }
    return last;
}

std::string WeaponsProgression::GetLastUnlockedWeapon() const {
    std::string last;
    for (const auto& weapon : weapons) {
        if (!weapon || !IsUnlocked(*weapon)) break;
        last = weapon->prefix;
    }
    return last;
}

// Returns the first weapon in the current order whose progress is below 1, or an empty string when
// there is none.
std::string WeaponsProgression::GetLastLockedWeapon() const {
    const WeaponKeys keys(*Ctx().store);
    for (const auto& weapon : weapons)
        if (weapon && keys.UnlockProgress(weapon->prefix) < 1.0f) return weapon->prefix;
    return {};
}

void WeaponsProgression::LockWeapon(std::string_view name) { WeaponKeys(*Ctx().store).SaveLocked(name); }

void WeaponsProgression::UnlockWeapon(std::string_view name) {
    Ctx().log.Info("Unlocking weapon {0}", name);
    WeaponKeys keys(*Ctx().store);
    // Both writes go out with the one save of SaveUnlocked.
    Ctx().store->SetInt(WeaponKeys::LastUnlockLevelKey, Level() + 1);
    keys.SaveUnlocked(name);
}

void WeaponsProgression::SetWeaponAfterLock(std::string_view name, bool afterlockState) {
    // Hammer is stored as 0 whatever state is asked for.
    const int value = afterlockState && name != Hammer ? 1 : 0;
    WeaponKeys(*Ctx().store).SaveAfterLocked(name, value);
    Ctx().log.Info("Setting to weapon_{0}_afterlocked: {1}", name, value);
}

bool WeaponsProgression::IsWeaponAfterlocked(std::string_view name) const {
    const int value = WeaponKeys(*Ctx().store).AfterLocked(name);
    Ctx().log.Info("Getting from weapon_{0}_afterlocked: {1}", name, value);
    return value == 1;
}

void WeaponsProgression::IncreaseRewardedWeaponCount() {
    WeaponKeys keys(*Ctx().store);
    keys.SaveRewardedWeapons(keys.RewardedWeapons() + 1);
}

int WeaponsProgression::GetUnlockedRewardedWeaponsCount() const { return WeaponKeys(*Ctx().store).RewardedWeapons(); }

int WeaponsProgression::GetUnlockedWeaponsCount() const {
    const WeaponKeys keys(*Ctx().store);
    int count = 0;
    for (const auto& weapon : weapons)
        if (weapon && keys.IsUnlocked(weapon->prefix) && keys.AfterLocked(weapon->prefix) != 1) ++count;
    return count;
}

bool WeaponsProgression::IsWeapon(std::string_view prefix) const {
    // Accepted without a search, so the starting weapon is recognised even while `weapons` is
    // empty.
    if (prefix == StartingWeapon) return true;
    return std::any_of(weapons.begin(), weapons.end(), [&](const auto& w) { return w && w->prefix == prefix; });
}

// Searches in catalogue order, unlike GetLastLockedWeapon, which follows `weapons`. With catalogue
// A, B, C, order A, C, B and only A complete, this returns B and the other C.
std::shared_ptr<WeaponSettings> WeaponsProgression::GetLastLockedWeaponSettings() const {
    const WeaponKeys keys(*Ctx().store);
    for (const auto& weapon : weaponsOriginal)
        if (weapon && keys.UnlockProgress(weapon->prefix) < 1.0f) return weapon;
    return nullptr;
}

// Writes to the store alone; the unlock levels take the mark into account at the next Rebuild.
void WeaponsProgression::MarkWeaponAsUnlockedBySlots(std::string_view prefix, int level) {
    WeaponKeys(*Ctx().store).SaveMark(prefix, level);
}

std::vector<std::shared_ptr<WeaponSettings>> WeaponsProgression::GetAllHardLockedWeapons() const {
    std::vector<std::shared_ptr<WeaponSettings>> locked;
    for (const auto& weapon : weapons)
        if (weapon && !IsUnlocked(*weapon)) locked.push_back(weapon);
    // The first locked weapon in the order is dropped, so locked B, C, D gives C, D, and a single
    // locked weapon gives an empty list.
    if (!locked.empty()) locked.erase(locked.begin());
    return locked;
}

// Moves the weapon to just before the one GetLastLockedWeaponSettings returns. In the order A, B,
// C, D, E with A, B and D unlocked, selecting D gives A, B, D, C, E.
void WeaponsProgression::InsertWeaponToLastUnlocked(const std::shared_ptr<WeaponSettings>& selectedRef) {
    // A copy: callers may pass an element of `weapons` itself, which the erase below overwrites.
    const std::shared_ptr<WeaponSettings> selected = selectedRef;
    auto it = std::find(weapons.begin(), weapons.end(), selected);
    if (!selected || it == weapons.end()) {
        Ctx().log.Warning("WeaponsProgression: \"{0}\" is not in the weapon order; nothing moves",
                          selected ? selected->prefix : std::string("(none)"));
        return;
    }
    // Kept as an index because the erase invalidates the iterator; after it, begin() + oldIndex is
    // again the weapon's former place.
    const auto oldIndex = it - weapons.begin();
    weapons.erase(it);
    const std::shared_ptr<WeaponSettings> next = GetLastLockedWeaponSettings();
    auto before = std::find(weapons.begin(), weapons.end(), next);
    if (!next || before == weapons.end()) {
        // Nothing locked to stand before (or the selected weapon is itself the next one, when the shop
        // did not unlock it first): it stays where it was.
        Ctx().log.Warning("WeaponsProgression: no locked weapon to move \"{0}\" before; it keeps its place",
                          selected->prefix);
        before = weapons.begin() + oldIndex;
    }
    weapons.insert(before, selected);
    // Comes before the buttons are rebuilt so that the new unlock levels are in place by then.
    Rebuild();
    SaveWeaponsOrder();
    if (UI::UIController* hud = UI::UIController::Instance.Get()) hud->RebuildWeaponButtons();
}

std::vector<std::shared_ptr<WeaponSettings>> WeaponsProgression::GetAllUnlockedWeapons() const {
    std::vector<std::shared_ptr<WeaponSettings>> unlocked;
    for (const auto& weapon : weapons)
        if (weapon && IsUnlocked(*weapon)) unlocked.push_back(weapon);
    return unlocked;
}

bool WeaponsProgression::IsWeaponMarked(std::string_view name) const { return WeaponKeys(*Ctx().store).IsMarked(name); }

int WeaponsProgression::GetMarkedWeaponUnlockLevel(std::string_view name) const {
    return WeaponKeys(*Ctx().store).MarkLevel(name);
}

} // namespace Weapons
