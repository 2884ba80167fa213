#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

class Transform;

enum class RotateMode {
    Fast,          // each euler angle takes its shortest way to the target (a change of at most 180 degrees)
    FastBeyond360, // the euler angles move by exactly end - start (whole turns included)
};

// Tweens of a transform, made on the transform's own context. Each one targets the transform (so
// Kill(transform) or Kill(its scene object) stops it, and it stops by itself when the object goes),
// reads its start when it starts and uses the manager's default ease unless told otherwise.
// `snapping` rounds the written components to whole numbers.

Tween DOMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DOMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, Vector3 endValue, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);

// A jump to a world position: a sequence (target: the transform, the manager's default ease) of a
// linear x and a linear z move over the whole duration, joined by a vertical move up by jumpPower and
// back (out-quad, 2 * numJumps back-and-forth loops of duration / (2 * numJumps)) whose every update
// also raises the object by an out-quad share of (endValue.y - start height) at the vertical tween's
// elapsed fraction, so that it lands on endValue.y. numJumps below 1 counts as 1.
Sequence DOJump(Transform& transform, Vector3 endValue, float jumpPower, int numJumps, float duration,
                bool snapping = false);

// Through the points (after the current position), at constant speed along the path; see PathOptions.
Tween DOPath(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options = {});

// Local scale.
Tween DOScale(Transform& transform, float endValue, float duration);
Tween DOScale(Transform& transform, Vector3 endValue, float duration);
// Shakes the local scale by `punch` and returns to where it started: `vibrato` half-swings that die
// out over the duration; elasticity (0..1) scales the swings back past the start.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

// Rotation to euler angles in degrees (world or local).
Tween DORotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// Rotation to a quaternion, along the shortest arc.
Tween DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);
// Turns the forward axis toward a world point (the direction is taken when the tween starts).
Tween DOLookAt(Transform& transform, Vector3 towards, float duration, Vector3 up = Vector3::Up());

} // namespace Engine
