/*
 * Turns a mesh into a list of rail points and drives the stand along them with one tween per pass,
 * each completion building the next. Start builds the path before the first pass, which is soon
 * paused; the level start then either resumes it or fades the rails. BuildPass reads _path,
 * m_lookDirection and controlRotation afresh, so a change to them takes effect from the next pass
 * built.
 */
#include "game/weapons/StandRailsController.h"

#include "engine/Context.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/startup/LevelLoader.h"

#include <algorithm>

namespace Weapons::WeaponsControl {

namespace {
// Rail vertices closer than this to the last kept point are dropped (a mesh repeats its vertices
// once per face).
constexpr float MinPointSpacing = 0.1f;
} // namespace

void StandRailsController::Start() {
    Engine::Context& ctx = Ctx();
    BuildPath();
    WeaponsManager* stand = weapon.Get();
    if (stand) {
        if (Engine::Transform* obstacle =
                Base::Helpers::FindRecursive(stand->GetTransform(), "Obstacle------"))
            obstacle->GetGameObject().SetActive(false);
    }
    m_lookDirection = useLeftSideRotation ? Engine::Vector3::Left() : Engine::Vector3::Right();
    BuildPass();
    const Engine::Handle<StandRailsController> self(this);
    // The pass plays as soon as it is built, so the stand can move for about 0.1 s before this
    // pause holds it until the level starts.
    ctx.tweens
        .DelayedCall(0.1f,
                     [self] {
                         if (self) self->_pathTween.Pause();
                     })
        .SetTarget(this);

    if (auto* roster = CharactersLogic::CharactersBase::Instance.Get()) {
        roster->OnStart.AddListener(this, [self] {
            if (self) self->OnLevelStart();
        });
    }
    if (const auto* loader = LevelsData::LevelLoader::Loader.Get();
        loader && loader->IsSpecialLevelSelected())
        Hide(true);
}

void StandRailsController::BuildPath() {
    _path.clear();
    Engine::MeshRenderer* pathRenderer = pathMeshFilter.Get();
    if (!pathRenderer) {
        Ctx().log.Warning("[StandRailsController] '{0}' has no path mesh", GetGameObject().Name());
        return;
    }
    pathRenderer->SetEnabled(false);
    _pathMesh = pathRenderer->mesh;
    const Engine::Transform& space = pathRenderer->GetTransform();
    if (!_pathMesh || _pathMesh->Vertices().empty()) {
        Ctx().log.Warning("[StandRailsController] PathMesh vertices is empty");
        return;
    }
    for (const Engine::Vector3& v : _pathMesh->Vertices()) {
        // The offset is added after the transform, so it raises the points along the world's
        // vertical axis whatever the mesh's rotation or scale.
        const Engine::Vector3 p = space.TransformPoint(v) + Engine::Vector3{0.0f, _yOffset, 0.0f};
        if (_path.empty() || Engine::Vector3::Distance(p, _path.back()) > MinPointSpacing) _path.push_back(p);
    }
    if (reversePathAtStart) std::reverse(_path.begin(), _path.end());
    // The first vertex is kept whatever its position, so front() is valid here. This follows the
    // reversal so that the stand waits at the end it will leave from.
    if (WeaponsManager* stand = weapon.Get()) stand->GetTransform().SetPosition(_path.front());
}

void StandRailsController::BuildPass() {
    WeaponsManager* stand = weapon.Get();
    // A path of one point has nowhere to go (and would make passes of zero length, one a frame).
    if (!stand || _path.size() < 2) return;
    float length = 0.0f;
    for (std::size_t i = 1; i < _path.size(); ++i)
        length += Engine::Vector3::Distance(_path[i - 1], _path[i]);
    Engine::PathOptions options;
    options.type = Engine::PathType::Linear;
    options.resolution = 10;
    options.orient = controlRotation;
    options.lookAhead = 0.01f;
    options.forward = m_lookDirection;
    const Engine::Handle<StandRailsController> self(this);
    // m_speed is a duration factor, so a larger value is slower: at 0.15, a path 20 units long
    // takes 3 s.
    _pathTween = Engine::DOPath(stand->GetTransform(), _path, length * m_speed, options)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([self] {
                         if (self) self->NextPass();
                     });
}

// A stand that went A, B, C ends at C and next runs C, B, A. The forward axis is negated along
// with the direction of travel, so an oriented stand does not turn round at the ends. A looped
// path keeps both unchanged.
void StandRailsController::NextPass() {
    if (!isLooped) {
        std::reverse(_path.begin(), _path.end());
        m_lookDirection = m_lookDirection * -1.0f;
    }
    BuildPass();
}

// The first pass was built in Start and is only resumed here, so the knife's change to
// controlRotation affects the passes built after it.
void StandRailsController::OnLevelStart() {
    WeaponsManager* stand = weapon.Get();
    if (!stand || !stand->isSetuped) {
        Hide(false);
        return;
    }
    // The knife cuts with its blade along the rails: later passes keep its orientation.
    if (stand->LastSelectedName() == "knife") controlRotation = false;
    const Engine::Handle<StandRailsController> self(this);
    Ctx()
        .tweens
        .DelayedCall(PlayDelay,
                     [self] {
                         if (self) self->_pathTween.Play();
                     })
        .SetTarget(this);
}

void StandRailsController::Hide(bool immediate) {
    Engine::Renderer* renderer = m_renderer.Get();
    if (!renderer) renderer = GetComponent<Engine::Renderer>();
    if (!renderer) return;
    const auto& all = renderer->GetMaterials();
    // A copy of at most two entries, leaving the renderer's own list untouched while the fades are
    // set up; the min covers renderers with fewer materials.
    std::vector<std::shared_ptr<Engine::Material>> kept(
        all.begin(), all.begin() + std::min<std::ptrdiff_t>(2, all.size()));
    for (const auto& m : kept) {
        // A null slot gets no fade but stays in kept, so the materials keep their positions.
        if (!m) continue;
        Engine::Color clear = m->GetColor("_BaseColor");
        clear.a = 0.0f;
        auto tween =
            Engine::DOColor(Ctx().tweens, m, "_BaseColor", clear, immediate ? 0.0f : 0.25f).SetTarget(this);
        if (immediate) tween.SetDelay(1.0f);
    }
    // Materials from the third on disappear at this call, without waiting for the fades of the
    // first two.
    renderer->SetMaterials(std::move(kept));
}

} // namespace Weapons::WeaponsControl
