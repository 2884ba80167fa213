#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/victory/StringSpriteDictionary.h"
#include "game/ui/victory/VictoryScreen.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class ParticleSystem;
class Text;
class Transform;
} // namespace Engine

namespace UI::VictoryUI {

// The weapon-unlock screen: the next weapon to unlock flies in and its progress fills from what it
// was to what this victory makes it. Short of complete the screen goes on by itself; complete, the
// weapon is unlocked and the screen offers claim (and a claim after a rewarded ad), which go on.
class WeaponUnlockScreen : public VictoryScreen {
public:
    Engine::Handle<Engine::Transform> weaponDomain;
    Engine::Handle<Engine::Transform> weaponDomainTargetPosition;
    StringSpriteDictionary fillSprites;
    StringSpriteDictionary counturSprites;
    StringSpriteDictionary backgroundSprites;
    StringSpriteDictionary pictureSprites;
    std::vector<std::string> weaponsNames;
    // Parallel to weaponsNames.
    std::vector<Engine::Handle<Engine::Text>> percents;
    Engine::Handle<Engine::Text> newWeaponLabel;
    Engine::Handle<Engine::Text> cross;
    Engine::Handle<Engine::ParticleSystem> weaponUnlockParticle;
    Engine::Handle<Engine::Image> fillImage;
    Engine::Handle<Engine::Image> counturImage;
    Engine::Handle<Engine::Image> backgroundImage;
    Engine::Handle<Engine::Image> pictureImage;
    Engine::Handle<Engine::Transform> glow;
    Engine::Handle<Engine::Transform> weaponsPoint;
    Engine::Handle<Engine::Button> claim;
    Engine::Handle<Engine::Button> claimAD;
    std::string m_lastLockedWeapon;
    // The weapon's progress before and after this victory, set by Prepare from the stored progress.
    float m_currentPercentage = 0.0f;
    float m_nextPercentage = 0.0f;
    Engine::Handle<Engine::Text> m_percentText;
    Engine::Handle<Engine::Button> continueButtonCentered;
    bool m_weaponWasUnlocked = false;

    void Prepare() override;
    void Show() override;
    void AdClaim();
    void OnNextScreenButtonClicked() override;
    void Hide() override;

    static void Fields(Engine::FieldTable<WeaponUnlockScreen>& t);

private:
    void Fill(float value);
    void Unlocked();

    bool m_stepStored = false;
};

} // namespace UI::VictoryUI
