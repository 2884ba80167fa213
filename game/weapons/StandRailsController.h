#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/weapons/WeaponsManager.h"

#include <memory>
#include <vector>

namespace Weapons::WeaponsControl {

// Moves a stand to and fro along rails once the level starts. The rail points are the vertices of
// a mesh, in order, in world space and raised by _yOffset; a pass lasts (path length × m_speed)
// seconds at constant speed, and at its end the points are reversed (unless looped) and the next
// pass begins. A stand left without a weapon fades its rails out instead.
class StandRailsController : public Engine::Component {
public:
    // Once the level starts, the path tween plays after this delay.
    static constexpr float PlayDelay = 1.0f;

    Engine::Handle<WeaponsManager> weapon;
    // The renderer whose mesh vertices are the rail points (hidden at start).
    Engine::Handle<Engine::MeshRenderer> pathMeshFilter;
    // Seconds per unit of path length.
    float m_speed = 0.15f;
    bool controlRotation = false;
    bool useLeftSideRotation = false;
    bool isLooped = false;
    bool reversePathAtStart = false;
    // The rail renderer faded by Hide; the controller's own renderer when unset.
    Engine::Handle<Engine::Renderer> m_renderer;
    float _yOffset = 0.2f;

    // Fades the first two materials of the rail renderer to alpha 0: after 1 s at once when
    // immediate, else over 0.25 s.
    void Hide(bool immediate);

    const std::vector<Engine::Vector3>& Path() const { return _path; }
    const Engine::Tween& PathTween() const { return _pathTween; }
    Engine::Vector3 LookDirection() const { return m_lookDirection; }

    void Start() override;

    static void Fields(Engine::FieldTable<StandRailsController>& t) {
        t.Field("weapon", &StandRailsController::weapon)
            .Field("pathMeshFilter", &StandRailsController::pathMeshFilter)
            .Field("m_speed", &StandRailsController::m_speed)
            .Field("controlRotation", &StandRailsController::controlRotation)
            .Field("useLeftSideRotation", &StandRailsController::useLeftSideRotation)
            .Field("isLooped", &StandRailsController::isLooped)
            .Field("reversePathAtStart", &StandRailsController::reversePathAtStart)
            .Field("m_renderer", &StandRailsController::m_renderer)
            .Field("_yOffset", &StandRailsController::_yOffset)
            .Method("Hide", &StandRailsController::Hide);
    }

private:
    void BuildPath();
    void OnLevelStart();
    // Builds one pass through _path (the tween starts playing; the first one is paused at once by
    // the caller's delayed call).
    void BuildPass();
    void NextPass();

    std::shared_ptr<const Engine::Mesh> _pathMesh;
    std::vector<Engine::Vector3> _path;
    Engine::Vector3 m_lookDirection = Engine::Vector3::Right();
    Engine::Tween _pathTween;
};

} // namespace Weapons::WeaponsControl
