#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventList.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
} // namespace Engine

namespace UI {

// The boost button above a weapon column: a world-space canvas that faces the camera and reacts to
// taps by a physics ray against the layer "BoostButton". The element sits under its column, its
// collider (tagged "BoostButton") two levels below it (column → element → button → collider), and a
// hit counts only when the collider's great-grandparent is this element's own column.
//
// Not on the first three levels (Level 2 or below: the object is destroyed when created). The button
// is live only once play has started (the roster's OnStart): its `button` object shows then, and no
// tap is taken before, so the taps that mount weapons on the stands never boost.
class WorldSpaceCameraSetup : public Engine::Component {
public:
    static constexpr int LastLevelWithout = 2;

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::Canvas> _canvas;
    // Raised on a tap on this button (its column's boost, bound in content or at run time).
    Engine::EventList<> onClick;
    Engine::Handle<Engine::GameObject> tutorialText;
    // The visible button and its collider; inactive until play starts.
    Engine::Handle<Engine::GameObject> button;

    // Raises onClick as a tap on the button does; nothing before play has started. The entry point
    // for code that boosts a column through its button (a tutorial, say).
    void Press();
    bool IsLive() const { return _live; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Fields(Engine::FieldTable<WorldSpaceCameraSetup>& t);

private:
    void FaceCamera();
    void GoLive();

    bool _live = false;
};

} // namespace UI
