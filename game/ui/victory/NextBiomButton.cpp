/*
 * Offers the next level's biome and turns the ad button's result into a move to the next level.
 * The picture and characters are set before the pop-in, and the ad button becomes active only when
 * the pop has ended. The result goes to the victory panel found among the parents, which pays the
 * prize and then loads.
 */
#include "game/ui/victory/NextBiomButton.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/common/Helpers.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/victory/VictoryController.h"

namespace UI::VictoryUI {

void NextBiomButton::Fields(Engine::FieldTable<NextBiomButton>& t) {
    t.Field("biomData", &NextBiomButton::biomData)
        .Field("biomImage", &NextBiomButton::biomImage)
        .Field("button", &NextBiomButton::button)
        .Field("buttonObject", &NextBiomButton::buttonObject)
        .Method("ShowButton", &NextBiomButton::ShowButton);
}

void NextBiomButton::Awake() {
    // The ad's result carries the watched flag, which a content-bound listener cannot pass on.
    if (RewardedButton* rewarded = button.Get()) {
        // The listener keeps a handle, not this, so a result that arrives after the component is
        // gone does nothing.
        Engine::Handle<NextBiomButton> self(this);
        rewarded->AddListener([self](bool watched) {
            if (NextBiomButton* b = self.Get()) b->OnClicked(watched);
        });
    }
}

void NextBiomButton::ShowButton() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    const auto next = loader ? loader->GetNextLevel() : nullptr;
    if (next) {
        // A biome without an entry only logs a warning: the picture stays as it was and the button
        // still pops in.
        if (auto it = biomData.find(next->biomType); it != biomData.end()) {
            if (Engine::Image* picture = biomImage.Get()) picture->sprite = it->second.image;
            if (Engine::GameObject* characters = it->second.charactersImage.Get())
                characters->SetActive(true);
        } else {
            Ctx().log.Warning("NextBiomButton: no picture of the biome {0}",
                              static_cast<int>(next->biomType));
        }
    }
    Engine::Handle<RewardedButton> rewarded = button;
    Engine::Handle<Engine::Transform> pulsing = buttonObject;
    // The pulse waits for the 0.25 s pop to end. Both handles are looked up again then, as either
    // object may be gone.
    Engine::DOScale(GetTransform(), 1.2f, 0.25f).OnComplete([rewarded, pulsing] {
        if (RewardedButton* b = rewarded.Get()) b->Activate();
        if (Engine::Transform* t = pulsing.Get()) Base::Helpers::DOLoopedPulse(*t);
    });
}

void NextBiomButton::OnClicked(bool) {
    // Whether or not the ad was watched, the player goes on, with the level prize.
    if (VictoryController* victory = GetGameObject().GetComponentInParent<VictoryController>()) {
        // Payment comes first: NextLevel takes the panel's exit, and EarnGold pays nothing once
        // the exit is taken.
        victory->EarnGold(false);
        victory->NextLevel();
    }
}

} // namespace UI::VictoryUI
