/*
 * Keeps an endless chain of tweens going: Wiggle plays a pause and one swing, and the end of that
 * sequence calls Wiggle again with a new random pause.
 */
#include "game/ui/shop/SpecialPopupAdditionalAnimator.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace UI {

namespace {
constexpr float FirstDelay = 0.5f;
constexpr float MinAngle = 10.0f;
constexpr float MaxAngle = 25.0f;
} // namespace

void SpecialPopupAdditionalAnimator::Start() {
    Wiggle(FirstDelay);
}

void SpecialPopupAdditionalAnimator::Wiggle(float delay) {
    // Without images nothing is scheduled, so the chain stops here for good.
    if (images.empty()) return;
    Engine::Context& ctx = Ctx();
    Engine::Image* image =
        images[static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(images.size())))].Get();
    const float angle = ctx.random.Range(MinAngle, MaxAngle);
    Engine::Handle<SpecialPopupAdditionalAnimator> self(this);
    Engine::Sequence run = ctx.tweens.CreateSequence();
    run.AppendInterval(delay);
    // An empty handle only drops the swing; the pause still runs and leads to the next draw.
    if (image) {
        Engine::Transform& t = image->GetTransform();
        // With angle 20 the turns are 0 to 20, 20 to -20 and back to 0: the middle one covers
        // twice the angle in twice the time.
        run.Append(Engine::DOLocalRotate(t, {0.0f, 0.0f, angle}, 0.25f))
            .Append(Engine::DOLocalRotate(t, {0.0f, 0.0f, -angle}, 0.5f))
            .Append(Engine::DOLocalRotate(t, {0.0f, 0.0f, 0.0f}, 0.25f));
    }
    run.SetTarget(this).OnComplete([self] {
        if (SpecialPopupAdditionalAnimator* a = self.Get()) a->Wiggle(a->Ctx().random.Range(0.0f, 1.0f));
    });
}

} // namespace UI
