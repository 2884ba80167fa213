#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace Engine {
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace UI {

class WeaponUpgradePanel;

// One card of the upgrade panel: a level's icon, its number and two parameter values, with the glow,
// the rays (`lines`) and the dark cover (`fade`) that tell the new level from the one left. Its
// animation is an object switched on to play; a card without one counts as played, so the panel can
// always be closed.
class WeaponUpgradeCard : public Engine::Component {
public:
    static constexpr float AnimateDelay = 0.45f;
    static constexpr float GrowSeconds = 1.0f;
    static constexpr float DimSeconds = 0.5f;
    static constexpr float CloseableAfter = 2.5f;
    static constexpr float HandFadeSeconds = 0.25f;
    static constexpr float SelectedScale = 0.8f;
    static constexpr float IdleScale = 0.7f;
    static constexpr float FadeAlpha = 0.8f;

    Engine::Handle<WeaponUpgradePanel> mainWeaponUpgradePanel;
    Engine::Handle<Engine::Image> icon;
    // The rays behind the card: an object with an image.
    Engine::Handle<Engine::GameObject> lines;
    Engine::Handle<Engine::Image> glow;
    Engine::Handle<Engine::Text> lvl;
    Engine::Handle<Engine::Text> param1;
    Engine::Handle<Engine::Text> param2;
    Engine::Handle<Engine::Image> fade;
    // The card's animation, playing while its object is on.
    Engine::Handle<Engine::GameObject> animation;

    // The new card takes the highlight from `prevCard` (0.45 s later, over 1 s), then its animation
    // plays; when it starts, `onUpgrade` runs once and the panel becomes closable 2.5 s later.
    void Animate(WeaponUpgradeCard* prevCard, std::function<void()> onUpgrade);

    static void Fields(Engine::FieldTable<WeaponUpgradeCard>& t);

private:
    void Played(const std::function<void()>& onUpgrade);
};

} // namespace UI
