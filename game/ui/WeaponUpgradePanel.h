#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/ui/WeaponUpgradePanelPresetDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Transform;
} // namespace Engine

namespace UI {

class WeaponUpgradeCard;

// The full-screen panel that celebrates a weapon upgrade: a row of cards, one per upgrade level,
// each with the level's icon and number and two parameter values of that level from the weapon's
// upgrade table, in colour ("damage <color=#FF0000>12"). The card of the level left is lit, then
// the new level's card takes the light and animates; 2.5 s after its animation starts a tap anywhere
// closes the panel.
//
// Closed (at startPos, backdrop off) → Upgrade → shown, animating (taps ignored) → closable → a tap →
// hiding (0.25 s) → closed. Nothing in code opens it: interface data calls Upgrade.
class WeaponUpgradePanel : public Engine::Component {
public:
    static constexpr float MoveSeconds = 0.25f;
    static constexpr float NextCardDelay = 0.5f;
    static constexpr float BackdropAlpha = 0.99f;
    static constexpr float HandHideSeconds = 0.01f;

    Engine::Handle<Engine::Transform> panelDomain;
    Engine::Handle<Engine::Transform> showPos;
    Engine::Handle<Engine::Transform> hidePos;
    Engine::Handle<Engine::Image> backgroundImage;
    Engine::Color parameterColor1 = Engine::Color::White();
    Engine::Color parameterColor2 = Engine::Color::White();
    // One card per upgrade level; index 0 is level 1.
    std::vector<Engine::Handle<WeaponUpgradeCard>> cards;
    WeaponUpgradePanelPresetDictionary presets;
    // Invites the tap that closes the panel: an image with an image in its first child.
    Engine::Handle<Engine::GameObject> tutorialHand;
    std::shared_ptr<WeaponUpgradePanelPreset> _selectedPreset;
    Engine::Vector3 startPos;
    Engine::EventList<> OnUpgrade;
    bool hided = false;
    bool canHide = false;
    Engine::EventList<> OnHide;

    // Shows the weapon moving from card `level` − 1 to card `level`. A weapon without a preset, or a
    // level without both cards, is reported and leaves the panel closed.
    void Upgrade(std::string weaponName, int level);
    void Show();
    void Hide();
    // The hand and its child fade to `alpha` in `seconds`.
    void FadeHand(float alpha, float seconds);
    // "<name> <color=#RRGGBB><value>", the value truncated toward zero.
    static std::string ParameterText(const std::string& name, Engine::Color color, float value);
    // The colour as six upper-case hex digits, red first.
    static std::string ColorHex(Engine::Color color);

    void Start() override;
    void LateUpdate() override;

    static void Fields(Engine::FieldTable<WeaponUpgradePanel>& t);

private:
    void SetupCard(WeaponUpgradeCard& card, int k);
    float Parameter(const std::string& innerName, int level) const;
};

} // namespace UI
