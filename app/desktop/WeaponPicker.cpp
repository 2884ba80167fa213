/*
 * Keeps a weapon selected on the current WeaponController. Update decides which weapon is due, and
 * Pick hands it to OnSelect with a callback that records the weapon as mounted and sets it up on
 * the chosen stand. The record and the current pick last as long as one controller.
 */
#include "app/desktop/WeaponPicker.h"

#include "engine/Context.h"
#include "game/ui/WeaponButton.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

namespace App::Desktop {

using Weapons::WeaponsControl::WeaponController;

void WeaponPicker::Update(Engine::Context& context, int digit) {
    WeaponController* c = WeaponController::Instance.Get();
    if (c != controller.Get()) {
        controller = c;
        // A new set instead of a cleared one: callbacks from the previous controller hold weak
        // pointers to the old set, so a late one cannot mark a weapon as mounted here.
        mounted = std::make_shared<std::set<std::string>>();
        current.clear();
    }
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!c || !progression || !c->Enabled() || c->SomeWeaponIsSetuping) return;
    // The level's weapon bar is on screen: its buttons pick, as they do on the phone.
    if (!context.world.FindObjectsOfType<UI::WeaponButton>().empty()) return;
    std::vector<std::string> unlocked;
    for (const auto& w : progression->GetAllUnlockedWeapons())
        if (w && !progression->IsWeaponAfterlocked(w->prefix)) unlocked.push_back(w->prefix);
    if (unlocked.empty()) return;
    // A digit past the list falls through to the automatic pick, such as 5 with three weapons
    // unlocked.
    if (digit >= 1 && digit <= static_cast<int>(unlocked.size())) {
        Pick(context, *c, unlocked[static_cast<std::size_t>(digit - 1)]);
        return;
    }
    // A pick still waiting for a stand is left alone, which also keeps a digit's choice from being
    // replaced on the next frame.
    if (!current.empty() && !mounted->contains(current) && c->selecting) return;
    for (const std::string& prefix : unlocked) {
        if (!mounted->contains(prefix)) {
            Pick(context, *c, prefix);
            return;
        }
    }
    Pick(context, *c, unlocked.front());
}

void WeaponPicker::Pick(Engine::Context& context, WeaponController& c, const std::string& prefix) {
    if (prefix == current && c.selecting && !mounted->contains(prefix)) return;
    current = prefix;
    // The saved upgrade: the step within the tier plus three per tier above the first.
    const int step = Weapons::WeaponUpgradeController::StoredStep(*context.store, prefix);
    const int tier = Weapons::WeaponUpgradeController::StoredTier(*context.store, prefix);
    auto it = c.PrefixToNameDictionary.find(prefix);
    const std::string item = it != c.PrefixToNameDictionary.end() ? it->second : prefix;
    std::weak_ptr<std::set<std::string>> weak = mounted;
    // Step 2 in tier 2 gives level 2 + 6 - 3 = 5; in tier 1 the level equals the step.
    c.OnSelect(
        [prefix, weak](int standIndex, int upgradeLevel) {
            if (auto set = weak.lock()) set->insert(prefix);
            if (WeaponController* now = WeaponController::Instance.Get())
                now->SetupWeapon(standIndex, prefix, upgradeLevel, false);
        },
        step + 3 * tier - 3, item);
}

} // namespace App::Desktop
