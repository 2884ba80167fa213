/*
 * Decides whether the donation popup is due, shows it and pays for a watched ad. Decide does its
 * work once, setting the sum and the button's listener; Show records the level number; the ad
 * result reaches OnAdClick, which pays and closes the popup through Hide. The flags _showing and
 * _resultTaken keep late or repeated calls from acting.
 */
#include "game/ui/shop/WindowDonate.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/Helpers.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/shop/PopupMotion.h"

#include <string>

namespace UI {

void WindowDonate::Fields(Engine::FieldTable<WindowDonate>& t) {
    t.Inherit<PregameManager::PregameWindow>()
        .Field("uiController", &WindowDonate::uiController)
        .Field("text", &WindowDonate::text)
        .Method("OnAdClick", &WindowDonate::OnAdClick);
}

bool WindowDonate::WillBeShown() {
    Decide();
    return _willBeShown;
}

void WindowDonate::Decide() {
    if (_decided) return;
    // Set before the checks, so a missing loader or a level outside the period leaves the popup
    // unshown for good.
    _decided = true;
    // The listener holds a handle, so a result that arrives after the window is destroyed does
    // nothing.
    Engine::Handle<WindowDonate> self(this);
    _rewardedButton = PopupMotion::TakeRewardedButton(*this, Place, [self](bool watched) {
        if (WindowDonate* w = self.Get()) w->OnAdClick(watched);
    });
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader) return;
    const int index = loader->Level();
    const int number = index + 1;
    if (!Base::Helpers::IsNumberInPeriod(FirstLevel, Period, number)) return;
    if (Ctx().store->GetInt(ShownKey, 0) == number) return;
    _willBeShown = true;
    // Level index 22 is number 23 and gives 22 * 100 - 200 = 2000; index 42 gives 4000.
    _moneyValue = index * 100 - 200;
    if (Engine::Text* label = text.Get()) label->text = "+" + std::to_string(_moneyValue);
}

void WindowDonate::Show() {
    _showing = true;
    if (RewardedButton* b = _rewardedButton.Get()) b->Activate();
    PopupMotion::Sound(*this, "Popup");
    PopupMotion::Dim(false);
    PopupMotion::PopIn(GetTransform());
    if (const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) {
        // This is the number Decide compares, so replaying the level brings no second offer; the
        // next showing overwrites it.
        Ctx().store->SetInt(ShownKey, loader->Level() + 1);
        Ctx().store->Save();
    }
    PopupMotion::TrackRewardedButtonShow(Place);
    PregameWindow::Show();
}

void WindowDonate::OnAdClick(bool isWatched) {
    // A second result (the rewarded button pressed twice) and a result after the popup went pay nothing.
    if (!_showing || _resultTaken) return;
    _resultTaken = true;
    if (isWatched)
        if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
            loader->Money().EarnMoney(_moneyValue, std::string(MoneySource));
    // An unwatched ad closes the popup too, only without money.
    Hide();
}

void WindowDonate::Hide() {
    if (!_showing) return;
    _showing = false;
    if (RewardedButton* b = _rewardedButton.Get()) b->Deactivate();
    PopupMotion::Sound(*this, "Button");
    PopupMotion::Undim();
    PopupMotion::PopOut(GetTransform());
    PregameWindow::Hide();
    // The object stays on so that the pop-out finishes.
    GetGameObject().SetActive(true);
}

} // namespace UI
