#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/victory/BiomDataDictionary.h"

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace UI {
class RewardedButton;
}

namespace UI::VictoryUI {

// The button that goes on to the next biome, offered every fifth level in the extended edition: it
// shows the next level's biome and its characters, pops in and invites a tap with a rewarded ad.
// Watched or not, the ad's result goes on to the next level (with the level prize).
class NextBiomButton : public Engine::Component {
public:
    BiomDataDictionary biomData;
    Engine::Handle<Engine::Image> biomImage;
    Engine::Handle<RewardedButton> button;
    Engine::Handle<Engine::Transform> buttonObject;

    void ShowButton();
    void OnClicked(bool watched);

    void Awake() override;

    static void Fields(Engine::FieldTable<NextBiomButton>& t);
};

} // namespace UI::VictoryUI
