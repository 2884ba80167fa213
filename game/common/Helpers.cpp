/*
 * Small shared helpers: number rules, a name search through a transform hierarchy, and ready-made
 * tweens. The tween helpers create their tweens in the manager of the object's own context, set
 * the object as target and return the result, so the caller can adjust or stop it. Those written
 * here with getters and setters reach the object through a handle, because a tween may outlive it.
 */
#include "game/common/Helpers.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Base {

// Rounds up to a multiple of ten: 41 becomes 50, 40 stays 40. The result has to fit an int.
int Helpers::PrettifyNumber(float number) { return static_cast<int>(std::ceil(number / 10.0f)) * 10; }

bool Helpers::IsNumberInPeriod(int start, int period, int number) {
    // A period of 0 would make the remainder below undefined. With start 3 and period 5 the
    // numbers 3, 8 and 13 match.
    if (period <= 0) return false;
    return number >= start && (number - start) % period == 0;
}

// Depth first: a match deep under an early child wins over a direct child that comes later. The
// starting transform's own name is not tested.
Engine::Transform* Helpers::FindRecursive(Engine::Transform& transform, std::string_view name) {
    for (Engine::Transform* child : transform.Children()) {
        if (child->GetGameObject().Name() == name) return child;
        if (child->ChildCount() > 0)
            if (Engine::Transform* found = FindRecursive(*child, name)) return found;
    }
    return nullptr;
}

Engine::Tween Helpers::DOFadeAlpha(Engine::Graphic& graphic, float endValue, float duration) {
    Engine::Handle<Engine::Graphic> h(&graphic);
    return graphic.Ctx()
        .tweens
        .To<float>([h] { return h ? h->color.a : 0.0f; },
                   [h](float a) {
                       if (Engine::Graphic* g = h.Get()) g->color.a = a;
                   },
                   endValue, duration)
        .SetTarget(&graphic);
}

// Writes the whole colour including alpha, so it competes with a DOFadeAlpha running on the same
// graphic.
Engine::Tween Helpers::DOColorLerp(Engine::Graphic& graphic, Engine::Color endValue, float duration) {
    Engine::Handle<Engine::Graphic> h(&graphic);
    return graphic.Ctx()
        .tweens
        .To<Engine::Color>([h] { return h ? h->color : Engine::Color{}; },
                           [h](Engine::Color c) {
                               if (Engine::Graphic* g = h.Get()) g->color = c;
                           },
                           endValue, duration)
        .SetTarget(&graphic);
}

Engine::Sequence Helpers::DOLoopedPulse(Engine::Transform& transform) {
    Engine::TweenManager& tweens = transform.Ctx().tweens;
    // The x scale is read once and used for all axes, so the transform should be uniformly scaled.
    // Starting a second pulse in mid-shrink would take the smaller scale as its resting size.
    const float scale = transform.LocalScale().x;
    Engine::Sequence s = tweens.CreateSequence();
    s.Append(Engine::DOScale(transform, scale * 0.925f, 0.25f).SetEase(Engine::Ease::Linear))
        .Append(Engine::DOScale(transform, scale, 1.5f).SetEase(Engine::Ease::OutElastic))
        .AppendInterval(0.2f)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetUpdate(true)
        .SetTarget(&transform);
    return s;
}

Engine::Sequence Helpers::DOJumpLookAt(Engine::Transform& transform, Engine::Vector3 endValue, float jumpPower,
                                       int numJumps, float duration, bool snapping) {
    using Engine::Transform;
    using Engine::Vector3;
    Engine::TweenManager& tweens = transform.Ctx().tweens;
    Engine::Handle<Transform> h(&transform);
    // Each jump is one rise and one fall. Two jumps in 1 s give n = 4 legs of 0.25 s; the minimum
    // of one jump keeps n from being 0 in the division below.
    const int n = 2 * std::max(numJumps, 1);
    struct State {
        float startY = 0;
    };
    // Shared by the two callbacks, which run after this function has returned. The height is
    // filled in when the vertical tween starts, so a move made before then is counted.
    auto state = std::make_shared<State>();

    auto axis = [h](int i) {
        return std::function<float()>([h, i] {
            Transform* t = h.Get();
            return t ? t->Position()[i] : 0.0f;
        });
    };
    auto setAxis = [h](int i) {
        return std::function<void(float)>([h, i](float v) {
            if (Transform* t = h.Get()) {
                Vector3 p = t->Position();
                p[i] = v;
                t->SetPosition(p);
            }
        });
    };
    // Every vertical write first turns the object away from the landing point, then moves it.
    auto setY = [h, endValue](float v) {
        Transform* t = h.Get();
        if (!t) return;
        Vector3 p = t->Position();
        Vector3 away = p - Vector3{endValue.x, v, endValue.z};
        // A vector of almost no length has no direction to look along, so the rotation is left as
        // it is.
        if (away.SqrMagnitude() > 1e-12f) t->SetRotation(Engine::Quaternion::LookRotation(away));
        p.y = v;
        t->SetPosition(p);
    };

    Engine::Tween vertical = tweens.To<float>(axis(1), setY, jumpPower, duration / static_cast<float>(n));
    vertical.SetRelative()
        .SetEase(Engine::Ease::OutQuad)
        .SetLoops(n, Engine::LoopType::Yoyo)
        .SetSnapping(snapping)
        .OnStart([h, state] {
            if (Transform* t = h.Get()) state->startY = t->Position().y;
        });
    vertical.OnUpdate([h, state, vertical, endValue] {
        Transform* t = h.Get();
        if (!t) return;
        Vector3 p = t->Position();
        // Adds the climb or drop to the arc height that setY has just written. Without that fresh
        // write the offsets would pile up. From height 1 to 3 the offset grows from 0 to 2, and
        // the arc ends back at 1, so the landing is at 3.
        p.y += Engine::EasedValue(0.0f, endValue.y - state->startY, vertical.ElapsedPercentage(),
                                  Engine::Ease::OutQuad);
        t->SetPosition(p);
    });
    // Both horizontal tweens last the full duration, as do the n vertical legs of duration / n
    // together, so all three end at once.
    Engine::Tween x = tweens.To<float>(axis(0), setAxis(0), endValue.x, duration);
    x.SetEase(Engine::Ease::Linear).SetSnapping(snapping);
    Engine::Tween z = tweens.To<float>(axis(2), setAxis(2), endValue.z, duration);
    z.SetEase(Engine::Ease::Linear).SetSnapping(snapping);

    Engine::Sequence s = tweens.CreateSequence();
    s.Append(vertical).Join(x).Join(z).SetTarget(&transform).SetEase(tweens.DefaultEase());
    return s;
}

} // namespace Base
