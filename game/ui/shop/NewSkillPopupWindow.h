#pragma once

#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "game/ui/PregameWindow.h"
#include "game/ui/shop/SkillUsesDictionary.h"
#include "game/ui/victory/StringSpriteDictionary.h"

#include <string>
#include <string_view>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace UI {

// The popup that presents a skill the player has just been given. At the level's opening it grants
// the uses of every skill the selected level grants (each run of the level; with the remote flag
// ExtendedEdition only to a skill not unlocked yet) and presents the last of them, once per skill
// (skill + "_popup" = "show", written when it is prepared). An offer that unlocks a skill calls
// ShowNewPopup and inserts the popup in the queue right after the window on screen:
//     popup->ShowNewPopup();
//     if (popup->WillBeShown()) queue->AddWindowHandler(popup, queue->CurrentIndex() + 1);
// On a special level the wave starts when the popup closes. Its claim buttons close it; the ad one
// plays a rewarded ad first (the skill was granted already, so the ad's result changes nothing).
class NewSkillPopupWindow : public PregameManager::PregameWindow {
public:
    static constexpr std::string_view PopupKeySuffix = "_popup";
    static constexpr std::string_view Place = "ad_rewarded_SkillClaim";

    static std::string PopupKey(std::string_view skill) {
        return std::string(skill) + std::string(PopupKeySuffix);
    }

    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Image> popup;
    Engine::Handle<Engine::Image> claimBtn;
    Engine::Handle<Engine::Image> adClaimButton;
    Engine::Handle<Engine::Text> claimBtnText;
    Engine::Handle<Engine::Text> continueButton;
    // Skill name → the popup's picture of it. Walked in key order.
    VictoryUI::StringSpriteDictionary skills;
    Engine::EventList<> onHidden;
    // Skill name → the uses the level's grant adds.
    SkillUsesDictionary keysAndValues;

    bool WillBeShown();
    // The skill the popup presents; empty when none.
    const std::string& SkillName() const { return m_name; }

    // Prepares the popup for the last skill of the table that is unlocked and was never presented.
    void ShowNewPopup();
    // Bound to the ad claim button: a rewarded ad, then the popup closes whatever the result.
    void RewardedHide();

    void Show() override;
    void Hide() override;

    void Start() override { Decide(); }

    static void Fields(Engine::FieldTable<NewSkillPopupWindow>& t);

private:
    void Decide();
    // Presents `skill`: its picture, the log line, the popup key, and the wave start on a special level.
    void Present(const std::string& skill);

    bool _decided = false;
    bool m_visible = false;
    bool m_willBeShown = false;
    bool _adRequested = false;
    bool _startAdded = false;
    std::string m_name;
};

} // namespace UI
