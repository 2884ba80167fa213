#pragma once

#include <functional>
#include <string_view>

namespace Engine {
class Component;
class Graphic;
class Transform;
} // namespace Engine

namespace UI {

class RewardedButton;

// The motions, sounds and dims every popup shares: a popup pops in by scaling its transform to 1 and
// goes by scaling it to 0, both over 0.25 s; the HUD's background dims behind it; its sounds go
// through the sound facade on the popup's own object. Each call does nothing when what it needs (the
// HUD, the sound facade, the graphic) is missing.
class PopupMotion {
public:
    static constexpr float PopSeconds = 0.25f;

    static void PopIn(Engine::Transform& transform);
    static void PopOut(Engine::Transform& transform);
    // Posts the named sound event on the component's object.
    static void Sound(Engine::Component& sender, std::string_view name);
    // The HUD's background: lock makes it catch touches.
    static void Dim(bool lock);
    static void Undim();
    // The graphic's alpha to `alpha` over `seconds`; a null graphic does nothing.
    static void Fade(Engine::Graphic* graphic, float alpha, float seconds);
    // Haptics are switched off at start-up, so this has no effect; it stays where play has it.
    static void LightHaptic(Engine::Component& sender);
    static void TrackRewardedButtonShow(std::string_view place);
    // The first rewarded button on the popup's object or below it, with `onResult` listening to the
    // ad's watched flag, and its placement set to `place` when content left it empty; nullptr when the
    // popup has none.
    static RewardedButton* TakeRewardedButton(Engine::Component& popup, std::string_view place,
                                              std::function<void(bool)> onResult);
};

} // namespace UI
