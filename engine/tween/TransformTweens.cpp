/*
 * Turns movement, rotation, scale, jump and path requests on a transform into getter and setter
 * pairs for the tween manager of the transform's own context. The pairs capture a handle and not
 * the reference, since they run long after the call has returned. Simple tweens interpolate the
 * property itself, while paths and punches run a plain fraction from 0 to 1 and compute the pose
 * from it. Ends that depend on the starting pose, as in the shortest euler turn and in looking at
 * a point, are worked out by a function that receives the start value. State that a getter or
 * callback must pass on to a later one lives in a shared pointer held by both closures.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/Context.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPath.h"

#include <cmath>
#include <memory>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;

TweenManager& Manager(Transform& t) {
    return t.Ctx().tweens;
}

// The common path for tweens with a fixed end. Those with a computed end call the manager
// themselves and set the target on their own.
template <typename T>
Tween Make(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration,
           bool snapping) {
    Tween tween = Manager(t).To<T>(std::move(get), std::move(set), end, duration);
    tween.SetTarget(&t).SetSnapping(snapping);
    return tween;
}

// The setters and getters go through a handle: a transform that is gone is neither read nor written.
Tween MoveAxis(Transform& t, int axis, bool local, float end, float duration, bool snapping) {
    Handle<Transform> h(&t);
    return Make<float>(
        t,
        [h, axis, local] {
            Transform* tr = h.Get();
            return tr ? (local ? tr->LocalPosition() : tr->Position())[axis] : 0.0f;
        },
        [h, axis, local](float v) {
            Transform* tr = h.Get();
            if (!tr) return;
            // The whole position is read again and one component replaced, so tweens on different
            // axes of the same transform can run side by side without undoing each other. DOJump
            // depends on this.
            Vector3 p = local ? tr->LocalPosition() : tr->Position();
            p[axis] = v;
            local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
        },
        end, duration, snapping);
}

Tween Move(Transform& t, bool local, Vector3 end, float duration, bool snapping) {
    Handle<Transform> h(&t);
    return Make<Vector3>(
        t,
        [h, local] {
            Transform* tr = h.Get();
            return tr ? (local ? tr->LocalPosition() : tr->Position()) : Vector3{};
        },
        [h, local](Vector3 v) {
            if (Transform* tr = h.Get()) local ? tr->SetLocalPosition(v) : tr->SetPosition(v);
        },
        end, duration, snapping);
}

Quaternion ReadRotation(const Handle<Transform>& h, bool local) {
    Transform* tr = h.Get();
    return tr ? (local ? tr->LocalRotation() : tr->Rotation()) : Quaternion{};
}

void WriteRotation(const Handle<Transform>& h, bool local, Quaternion q) {
    if (Transform* tr = h.Get()) local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
}

// Both modes interpolate three separate angles and rebuild the rotation from them at each step;
// they differ only in the end value.
Tween RotateEuler(Transform& t, bool local, Vector3 end, float duration, RotateMode mode) {
    Handle<Transform> h(&t);
    auto get = [h, local] { return ReadRotation(h, local).EulerAngles(); };
    auto set = [h, local](Vector3 e) { WriteRotation(h, local, Quaternion::Euler(e)); };
    Tween tween;
    if (mode == RotateMode::Fast) {
        // Each angle changes by end - start brought into [-180, 180]; exactly -180 stays -180.
        tween = Manager(t).ToComputed<Vector3>(
            get, set,
            [end](Vector3 start) {
                Vector3 change = end - start;
                for (int i = 0; i < 3; ++i) {
                    // From 350 to 10 the change is -340, which becomes 20, so the angle runs up to
                    // 370 and not back through 180. From 0 to 540 the remainder is 180, which is
                    // in range and stays.
                    change[i] = std::fmod(change[i], 360.0f);
                    if (change[i] > 180.0f)
                        change[i] -= 360.0f;
                    else if (change[i] < -180.0f)
                        change[i] += 360.0f;
                }
                return start + change;
            },
            duration);
    } else {
        // The end is used unreduced, so 0 to 720 makes two full turns.
        tween = Manager(t).To<Vector3>(get, set, end, duration);
    }
    tween.SetTarget(&t);
    return tween;
}

Tween RotateQuaternion(Transform& t, bool local, Quaternion end, float duration) {
    Handle<Transform> h(&t);
    return Make<Quaternion>(
        t, [h, local] { return ReadRotation(h, local); },
        [h, local](Quaternion q) { WriteRotation(h, local, q); }, end, duration, false);
}

// Carries the take-off height from the vertical tween's start callback to its update callback, and
// holds the height difference once the first update has worked it out.
struct JumpState {
    float startY = 0.0f;
    float offsetY = 0.0f;
    bool offsetSet = false;
};

} // namespace

// The wrappers below choose world (false) or local (true) space and the axis index: 0 for x, 1 for
// y, 2 for z.
Tween DOMove(Transform& t, Vector3 end, float duration, bool snapping) {
    return Move(t, false, end, duration, snapping);
}
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, false, end, duration, snapping);
}
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, false, end, duration, snapping);
}
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, false, end, duration, snapping);
}
Tween DOLocalMove(Transform& t, Vector3 end, float duration, bool snapping) {
    return Move(t, true, end, duration, snapping);
}
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, true, end, duration, snapping);
}
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, true, end, duration, snapping);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, true, end, duration, snapping);
}

Sequence DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping) {
    TweenManager& m = Manager(t);
    Handle<Transform> h(&t);
    if (numJumps < 1) numJumps = 1;
    // Each jump is one pass up and one down. Two jumps in 1 s give 4 passes of 0.25 s, and the
    // even count brings the vertical tween back to its starting height.
    const int passes = numJumps * 2;
    auto state = std::make_shared<JumpState>();

    Tween x = MoveAxis(t, 0, false, end.x, duration, snapping);
    // The parts give up their target because the sequence carries it for all of them. They are
    // linear because the sequence's own ease already shapes the shared timeline, and a second ease
    // would distort it.
    x.SetTarget(nullptr).SetEase(Ease::Linear);
    Tween z = MoveAxis(t, 2, false, end.z, duration, snapping);
    z.SetTarget(nullptr).SetEase(Ease::Linear);
    Tween y = MoveAxis(t, 1, false, jumpPower, duration / static_cast<float>(passes), snapping);
    y.SetTarget(nullptr)
        .SetEase(Ease::OutQuad)
        .SetRelative()
        .SetLoops(passes, LoopType::Yoyo)
        .OnStart([h, state] {
            // The start callback fires before the vertical tween writes its first value, so this
            // is still the untouched height.
            if (Transform* tr = h.Get()) state->startY = tr->Position().y;
        });
    // The closure holds y as a handle made of manager, slot and generation, so the tween does not
    // own itself through its own callback.
    y.OnUpdate([h, state, y, end] {
        Transform* tr = h.Get();
        if (!tr) return;
        if (!state->offsetSet) {
            state->offsetSet = true;
            state->offsetY = end.y - state->startY;
        }
        Vector3 p = tr->Position();
        // Adding does not pile up from step to step, because the tween's setter has just rewritten
        // y before this callback runs. From height 1 to an end at 3, the last pass returns y to 1
        // and the full share adds 2.
        p.y += EasedValue(0.0f, state->offsetY, y.ElapsedPercentage(), Ease::OutQuad);
        tr->SetPosition(p);
    });

    Sequence s = m.CreateSequence();
    s.Append(x).Join(z).Join(y).SetTarget(&t).SetEase(m.DefaultEase());
    return s;
}

Tween DOPath(Transform& t, std::vector<Vector3> points, float duration, PathOptions options) {
    if (points.empty())
        t.Ctx().log.Error("tween DOPath on '{0}': no points given; the object stays",
                          t.GetGameObject().Name());
    Handle<Transform> h(&t);
    // Shared because the getter fills the path and the setter samples it. The getter has to run
    // first, which the manager ensures by starting a tween up before applying a value.
    auto path = std::make_shared<TweenPath>();
    // The path starts where the object is when the tween starts: the getter builds it then.
    auto get = [h, path, points = std::move(points), options] {
        if (Transform* tr = h.Get())
            path->Build(options.local ? tr->LocalPosition() : tr->Position(), points, options.type,
                        options.resolution);
        // The tweened value is the fraction of the path, from this 0 to the end value of 1, so the
        // tween's ease acts on progress along the path.
        return 0.0f;
    };
    auto set = [h, path, options](float f) {
        Transform* tr = h.Get();
        if (!tr) return;
        const Vector3 p = path->PointAt(f);
        if (options.orient) {
            // The floor keeps the two sampled points apart when lookAhead is zero or negative.
            // Near the end there is nothing further on to look at, so the direction is taken from
            // behind: at f = 0.995 with 0.01 ahead, it runs from the point at 0.985 to the current
            // one.
            const float ahead = std::max(options.lookAhead, 1e-4f);
            const Vector3 dir =
                f + ahead <= 1.0f ? path->PointAt(f + ahead) - p : p - path->PointAt(f - ahead);
            // A direction of almost no length gives no usable rotation, so the object keeps the
            // one it has.
            if (dir.SqrMagnitude() > 1e-12f) {
                // The rotation that takes `forward` onto the direction of travel.
                const Quaternion q =
                    Quaternion::LookRotation(dir, options.up) *
                    Quaternion::Inverse(Quaternion::LookRotation(options.forward, options.up));
                options.local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
            }
        }
        options.local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
    };
    return Make<float>(t, get, set, 1.0f, duration, false);
}

Tween DOScale(Transform& t, float end, float duration) {
    return DOScale(t, Vector3(end, end, end), duration);
}

Tween DOScale(Transform& t, Vector3 end, float duration) {
    Handle<Transform> h(&t);
    return Make<Vector3>(
        t,
        [h] {
            Transform* tr = h.Get();
            return tr ? tr->LocalScale() : Vector3::One();
        },
        [h](Vector3 v) {
            if (Transform* tr = h.Get()) tr->SetLocalScale(v);
        },
        end, duration, false);
}

Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Handle<Transform> h(&t);
    // Holds the scale at creation until the getter replaces it with the scale at the start. The
    // swings are added to this base and not to the current scale, so they cannot accumulate.
    auto base = std::make_shared<Vector3>(t.LocalScale());
    const float swings = static_cast<float>(std::max(vibrato, 1));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Make<float>(
        t,
        [h, base] {
            if (Transform* tr = h.Get()) *base = tr->LocalScale();
            return 0.0f;
        },
        [h, base, punch, swings, elasticity](float f) {
            Transform* tr = h.Get();
            if (!tr) return;
            // With 2 swings, f = 0.25 gives 1 * 0.75 = 0.75 of the punch and f = 0.75 gives -1 *
            // 0.25 = -0.25. The factor (1 - f) is zero at f = 1, so the scale ends on the base.
            float wave = std::sin(f * swings * Pi) * (1.0f - f);
            // Only the swings opposite to the punch are damped: with elasticity 0.5 the -0.25
            // becomes -0.125, and with 0 the scale does not cross the base.
            if (wave < 0.0f) wave *= elasticity;
            tr->SetLocalScale(*base + punch * wave);
        },
        1.0f, duration, false);
}

Tween DORotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    return RotateEuler(t, false, end, duration, mode);
}
Tween DOLocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
    return RotateEuler(t, true, end, duration, mode);
}
Tween DORotateQuaternion(Transform& t, Quaternion end, float duration) {
    return RotateQuaternion(t, false, end, duration);
}
Tween DOLocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
    return RotateQuaternion(t, true, end, duration);
}

Tween DOLookAt(Transform& t, Vector3 towards, float duration, Vector3 up) {
    Handle<Transform> h(&t);
    Tween tween = Manager(t).ToComputed<Quaternion>(
        [h] { return ReadRotation(h, false); }, [h](Quaternion q) { WriteRotation(h, false, q); },
        [h, towards, up](Quaternion start) {
            Transform* tr = h.Get();
            if (!tr) return start;
            const Vector3 dir = towards - tr->Position();
            // A point at the object's own position has no direction, so the end becomes the start
            // rotation and the object does not turn.
            return dir.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up) : start;
        },
        duration);
    tween.SetTarget(&t);
    return tween;
}

} // namespace Engine
