#include "game/ui/widgets/StartEndAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"

namespace UI::StartEndAnimator {

void StartEndAnimator::Fields(Engine::FieldTable<StartEndAnimator>& t) {
    t.Field("parentCanvas", &StartEndAnimator::parentCanvas)
        .Field("StartPoint", &StartEndAnimator::StartPoint)
        .Field("EndPoint", &StartEndAnimator::EndPoint)
        .Field("setStartPoint", &StartEndAnimator::setStartPoint)
        .Field("setEndPoint", &StartEndAnimator::setEndPoint);
}

void StartEndAnimator::EnsurePoints() {
    if (_ready) return;
    _ready = true;
    Engine::Transform& t = GetTransform();
    // Without a canvas, the element's parent's space: the one its local position is in.
    const Engine::Canvas* canvas = parentCanvas.Get();
    const Engine::Transform* space = canvas ? &canvas->GetTransform() : t.Parent();
    if (space) {
        m_startPoint = space->InverseTransformPoint(t.TransformPoint(StartPoint));
        m_endPoint = space->InverseTransformPoint(t.TransformPoint(EndPoint));
    } else {
        m_startPoint = StartPoint;
        m_endPoint = EndPoint;
    }
    m_awakePoint = t.LocalPosition();
}

void StartEndAnimator::Start() {
    EnsurePoints();
    if (setEndPoint) GetTransform().SetLocalPosition(m_endPoint);
    if (setStartPoint) GetTransform().SetLocalPosition(m_startPoint);
}

// A move asked for before the first frame (by a HUD that starts first) uses the points as they are
// then.
Engine::Tween StartEndAnimator::MoveToStart(float duration) {
    EnsurePoints();
    return Engine::DOLocalMove(GetTransform(), m_startPoint, duration);
}

Engine::Tween StartEndAnimator::MoveToEnd(float duration) {
    EnsurePoints();
    return Engine::DOLocalMove(GetTransform(), m_endPoint, duration);
}

Engine::Tween StartEndAnimator::MoveToAwake(float duration) {
    EnsurePoints();
    return Engine::DOLocalMove(GetTransform(), m_awakePoint, duration);
}

} // namespace UI::StartEndAnimator
