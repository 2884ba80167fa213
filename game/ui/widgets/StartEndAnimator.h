#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Canvas;
}

namespace UI::StartEndAnimator {

// Moves an interface element between a start point, an end point and where it stood at the start.
// The two points are given in the element's own local space and taken into the canvas's local space
// before the first frame (without a canvas, into its parent's; at the root they are used as they
// are); the element may be put at one of them then. Each move returns its local-move tween (default ease).
class StartEndAnimator : public Engine::Component {
public:
    Engine::Handle<Engine::Canvas> parentCanvas;
    Engine::Vector3 StartPoint;
    Engine::Vector3 EndPoint;
    Engine::Vector3 m_startPoint;
    Engine::Vector3 m_endPoint;
    Engine::Vector3 m_awakePoint;
    bool setStartPoint = false;
    bool setEndPoint = false;

    Engine::Tween MoveToStart(float duration);
    Engine::Tween MoveToEnd(float duration);
    Engine::Tween MoveToAwake(float duration);

    void Start() override;

    static void Fields(Engine::FieldTable<StartEndAnimator>& t);

private:
    bool _ready = false;
    void EnsurePoints();
};

} // namespace UI::StartEndAnimator
