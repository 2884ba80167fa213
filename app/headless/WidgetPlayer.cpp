/*
 * Decides, frame by frame, whether the autoplay taps the side money offer or a stand's boost
 * button. Step tries the offer first while play has not begun, and turns to boosts only if no tap
 * went out, so one call sends at most one tap. Boosts are paced in frames counted from the first
 * playing frame, which Step forgets whenever play stops.
 */
#include "app/headless/WidgetPlayer.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/widgets/SideUI.h"
#include "game/ui/widgets/WorldSpaceCameraSetup.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"

#include <cmath>
#include <ostream>

namespace App {

namespace {

constexpr double FirstBoostSeconds = 3.0;
constexpr double BoostEverySeconds = 8.0;

// Rounds up, so a wait is not cut short: at 0.035 s a frame, 3 s becomes 86 frames.
std::int64_t Frames(const Engine::Context& c, double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / c.Settings().frameSeconds));
}

} // namespace

bool WidgetPlayer::Step(bool beforePlay, bool playing, const TapFunction& tap) {
    // Makes Boost start its opening delay afresh in the next level; without a non-playing frame in
    // between, the old schedule would carry on.
    if (!playing) playStartFrame = -1;
    if (beforePlay && TakeSideOffer(tap)) return true;
    return playing && Boost(tap);
}

bool WidgetPlayer::TakeSideOffer(const TapFunction& tap) {
    UI::SideUI* side = context.world.FindObjectOfType<UI::SideUI>();
    if (!side || !side->IsOffered()) return false;
    // Counts once per offer object, not per frame, so the parity below holds still while the same
    // offer is up. Seed 1 takes the first and third offers, seed 0 the second and fourth.
    if (offerSeen.Get() != side) {
        offerSeen = side;
        ++offersSeen;
    }
    // Every other offer, the seed choosing which.
    if ((offersSeen + seed) % 2 != 0) return false;
    UI::RewardedButton* button = side->button.Get();
    if (!button || !button->IsActive() || button->IsLocked()) return false;
    // Once it has slid all the way in.
    if (side->GetTransform().LocalPosition() != side->basePosition) return false;
    auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: x of 100 and 300 gives
    // 200.
    const auto corners = rect->GetWorldCorners();
    out << "autoplay: side offer of " << side->money << std::endl;
    tap((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

bool WidgetPlayer::Boost(const TapFunction& tap) {
    const std::int64_t frame = context.time.FrameCount();
    if (playStartFrame < 0) {
        playStartFrame = frame;
        nextBoostFrame = frame + Frames(context, FirstBoostSeconds);
    }
    if (frame < nextBoostFrame) return false;
    auto* controller = Weapons::WeaponsControl::WeaponController::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main(context.world);
    if (!controller || !camera) return false;
    for (const auto& h : controller->GetManagers()) {
        Weapons::WeaponsControl::WeaponsManager* stand = h.Get();
        if (!stand || !stand->isSetuped || stand->WasBoosted()) continue;
        auto* button = stand->GetGameObject().GetComponentInChildren<UI::WorldSpaceCameraSetup>();
        if (!button || !button->IsLive()) continue;
        const Engine::Vector3 p = camera->WorldToScreenPoint(button->GetTransform().Position());
        if (p.z <= 0.0f) continue;
        // The wait restarts only when a tap goes out; if no stand qualifies, the search repeats on
        // the next frame.
        nextBoostFrame = frame + Frames(context, BoostEverySeconds);
        out << "autoplay: boost " << stand->GetGameObject().Name() << std::endl;
        tap(p.x, p.y);
        return true;
    }
    return false;
}

} // namespace App
