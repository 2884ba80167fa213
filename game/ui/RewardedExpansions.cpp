/*
 * Finds a rewarded button by searching from the object that owns the given transform.
 */
#include "game/ui/RewardedExpansions.h"

#include "engine/core/GameObject.h"
#include "game/ui/RewardedButton.h"

namespace UI {

RewardedButton* RewardedExpansions::FindRewardedButton(Engine::Transform& transform) {
    return transform.GetGameObject().GetComponentInChildren<RewardedButton>();
}

} // namespace UI
