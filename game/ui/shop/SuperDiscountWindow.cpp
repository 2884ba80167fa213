/*
 * Chooses one unlocked weapon whose discount is unspent and, for a watched ad, raises it to its
 * maximum level. Decide runs once, takes the rewarded button, selects the weapon and fills in the
 * labels, icon and stars before the last conditions settle whether the window may show. Show and
 * Hide run the popup's motion and the rewarded button, and OnAdClick applies the upgrade, marks
 * the discount as spent and hides. The weapon is matched to its bar button by its prefix, while
 * the stored key uses its display name.
 */
#include "game/ui/shop/SuperDiscountWindow.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/shop/PopupMotion.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsProgression.h"

namespace UI {

namespace {
constexpr std::string_view Knife = "knife";
// A weapon is offered while its button is below this internal upgrade level.
constexpr int BelowInternalLevel = 2;
} // namespace

void SuperDiscountWindow::Fields(Engine::FieldTable<SuperDiscountWindow>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("buttons", &SuperDiscountWindow::buttons)
        .Field("selectedButton", &SuperDiscountWindow::selectedButton)
        .Field("priceLabel", &SuperDiscountWindow::priceLabel)
        .Field("weaponName", &SuperDiscountWindow::weaponName)
        .Field("weaponIcon", &SuperDiscountWindow::weaponIcon)
        .Field("stars", &SuperDiscountWindow::stars)
        .Field("progression", &SuperDiscountWindow::progression)
        .Method("OnAdClick", &SuperDiscountWindow::OnAdClick);
}

bool SuperDiscountWindow::WillBeShown() {
    Decide();
    return _willBeShown;
}

WeaponButton* SuperDiscountWindow::PickButton() {
    if (_selectedWeapon.empty() || _selectedWeapon == Knife) return nullptr;
    // The HUD's bar as it is now (it is rebuilt when a weapon is bought); else the editor's list.
    std::vector<Engine::Handle<WeaponButton>> bar = buttons;
    // An empty HUD bar counts as no bar, so the window's own list stays in use.
    if (const UIController* hud = UIController::Instance.Get(); hud && !hud->GetWeaponButtons().empty())
        bar = hud->GetWeaponButtons();
    for (const auto& h : bar) {
        WeaponButton* b = h.Get();
        if (!b || !b->IsNameCorrect(_selectedWeapon)) continue;
        const Weapons::WeaponUpgradeController* upgrades = b->weaponUpgradeController.Get();
        // A button that matches by name but has no upgrade controller, or is already at level 2 or
        // above, is passed over and the search goes on.
        if (upgrades && upgrades->GetInternalLevel() < BelowInternalLevel) return b;
    }
    return nullptr;
}

void SuperDiscountWindow::Decide() {
    if (_decided) return;
    _decided = true;
    Engine::Handle<SuperDiscountWindow> self(this);
    // Taken before the early returns below, so the window owns its button even when there is no
    // weapon to offer. The callback holds a handle, since the window may be gone when the ad ends.
    rewardedButton = PopupMotion::TakeRewardedButton(*this, Place, [self](bool watched) {
        if (SuperDiscountWindow* w = self.Get()) w->OnAdClick(watched);
    });
    if (!progression) progression = Weapons::WeaponsProgression::Instance;
    const Weapons::WeaponsProgression* weapons = progression.Get();
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!weapons || !loader) return;
    Engine::PreferencesStore& store = *Ctx().store;
    // Both conditions are needed: with every weapon unlocked but this key not at 1, the search
    // below still runs.
    if (weapons->AllWeaponsUnlocked() && store.GetInt(LastWeaponKey, 0) == 1) return;
    const auto unlocked = weapons->GetAllUnlockedWeapons();
    std::shared_ptr<Weapons::WeaponSettings> candidate;
    // Starts at 1, so the first unlocked weapon is never a candidate, and a list of one gives
    // none. The mere presence of the key rules a weapon out here, whatever its value.
    for (std::size_t i = 1; i < unlocked.size() && !candidate; ++i)
        if (unlocked[i] && !store.HasKey(Key(unlocked[i]->nameInUI))) candidate = unlocked[i];
    if (!candidate) return;
    _selectedWeapon = candidate->prefix;
    _displayName = candidate->nameInUI;
    // A marked weapon has its own unlock level, which takes the place of the progression's; a
    // negative result means there is no level to count from and ends the decision.
    const int unlockLevel = weapons->IsWeaponMarked(_selectedWeapon)
                                ? weapons->GetMarkedWeaponUnlockLevel(_selectedWeapon)
                                : weapons->GetWeaponLevelUnlocking(_selectedWeapon);
    if (unlockLevel < 0) return;
    WeaponButton* button = PickButton();
    selectedButton = button;
    if (!button) return;
    if (Engine::Text* price = priceLabel.Get()) price->text = std::to_string(button->GetSumUpgradeCost());
    if (Engine::Text* name = weaponName.Get()) name->text = _displayName;
    if (Engine::Image* icon = weaponIcon.Get()) icon->sprite = button->GetMaxLevelSprite();
    const int starCount = button->StarsCount();
    // With a count of 3 and five star images, indices 0 to 2 are switched on and 3 and 4 off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Engine::Image* star = stars[i].Get())
            star->GetGameObject().SetActive(static_cast<int>(i) < starCount);
    // The stars' common parent is taken from the first star, and its layout gets the padding that
    // the bar button gives.
    Engine::Transform* row =
        !stars.empty() && stars.front() ? stars.front()->GetTransform().Parent() : nullptr;
    if (auto* layout = row ? row->GetGameObject().GetComponent<Engine::LayoutGroup>() : nullptr)
        layout->padding = button->GetPadding();
    // With an unlock level of 4 the offer needs Level() to be at least 5, so it is not made on the
    // unlock level itself.
    if (loader->Level() < unlockLevel + 1 || store.GetInt(Key(_displayName), 0) != 0 || button->IsMaxLevel())
        return;
    _willBeShown = true;
    Ctx().log.Info("Selected weapon for discount: {0}", _displayName);
    if (CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get()) {
        Engine::PreferencesStore* kept = &store;
        const std::string key = Key(_displayName);
        // Winning with the discount pending spends it; written with the next save.
        roster->OnWin.AddListener(this, [kept, key] { kept->SetInt(key, 1); });
    }
}

void SuperDiscountWindow::Show() {
    _showing = true;
    if (RewardedButton* b = rewardedButton.Get()) b->Activate();
    PopupMotion::Sound(*this, "Popup");
    PopupMotion::Dim(true);
    PopupMotion::PopIn(GetTransform());
    PopupMotion::TrackRewardedButtonShow(Place);
    PregameWindow::Show();
}

void SuperDiscountWindow::OnAdClick(bool isWatched) {
    if (!_showing || _resultTaken) return;
    _resultTaken = true;
    // Looked up again because the bar may have been rebuilt since Decide, which would leave the
    // earlier button out of date. With no match the ad upgrades nothing, yet the discount is still
    // spent below.
    WeaponButton* button = PickButton();
    selectedButton = button;
    if (isWatched && button) {
        button->UpgradeWeaponToMaxLevel();
        if (Weapons::WeaponsProgression* weapons = Weapons::WeaponsProgression::Instance.Get())
            weapons->SetWeaponAfterLock(_selectedWeapon, false);
        const auto settings = button->WeaponSettings();
        // Set up again with its own settings after the upgrade and the lock change, so that the
        // button is built from the new state.
        button->Setup(settings);
        button->RestoreButtons();
    }
    Ctx().store->SetInt(Key(_displayName), 1);
    Ctx().store->Save();
    Hide();
}

void SuperDiscountWindow::Hide() {
    // Makes a second Hide do nothing, so the sound, the undimming and the base class's Hide run
    // once per showing.
    if (!_showing) return;
    _showing = false;
    if (RewardedButton* b = rewardedButton.Get()) b->Deactivate();
    PopupMotion::Sound(*this, "Button");
    PopupMotion::Undim();
    PopupMotion::PopOut(GetTransform());
    PregameWindow::Hide();
}

} // namespace UI
