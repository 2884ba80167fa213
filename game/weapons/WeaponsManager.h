#pragma once

#include "engine/animation/Animator.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/InstanceHandle.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EngineValues.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Weapons::WeaponsControl {

// One weapon stand (a column) of a level scene, which can carry one weapon. Empty → loading (the
// creation task instantiates the weapon's template for its upgrade level under the element's mount)
// → mounted (isSetuped); Deactivate returns it to empty. During the level the boost skill may boost
// it: its weapon counts down twice as fast for about 3.5 s under a tinted overlay.
//
// When the stand goes with its scene it releases its weapon instances and effect templates through
// the asset loader.
class WeaponsManager : public Engine::Component {
public:
    // The bool parameter that folds the column and the tap circle away.
    static constexpr std::string_view HideParameter = "Hide";
    // The bool parameter set on every animator of the weapon when the level starts.
    static constexpr std::string_view StartParameter = "start";

    Engine::Handle<Engine::Animator> column;
    Engine::Handle<Engine::GameObject> columnRenderer;
    Engine::Handle<Engine::GameObject> redLineRenderer;
    Engine::Handle<Engine::Animator> interactionalCircle;
    std::vector<WeaponElement> weapons;
    // Filled at start from the two references below.
    std::shared_ptr<const Engine::ObjectTemplate> particleStorm;
    std::shared_ptr<const Engine::ObjectTemplate> particleClick;
    Engine::Handle<Engine::GameObject> boostParticlesPoint;
    Engine::AssetRef<Engine::ObjectTemplate> particleStormRef;
    Engine::AssetRef<Engine::ObjectTemplate> particleClickRef;
    // The boost overlay; replaced by a private copy at start.
    std::shared_ptr<Engine::Material> material;
    Engine::Handle<Engine::Transform> preview;
    Engine::Handle<Engine::GameObject> boostTutorial;
    std::vector<std::shared_ptr<Engine::Material>> previewMaterials;
    // The stand is switched off on the level whose shown number (Level + 1) equals it.
    int avoidLevel = -1;
    // Set at start: the colours of previewMaterials.
    std::vector<Engine::Color> previewColors;
    std::shared_ptr<Engine::Material> mainPreviewMaterial;
    Engine::Color startColor = Engine::Color::White();
    Engine::Color midColor = Engine::Color::White();
    Engine::Color endColor = Engine::Color::White();
    Engine::Handle<Engine::ParticleSystem> particleEnd;
    // A weapon has been mounted.
    bool isSetuped = false;

    // Starts the weapon creation task. `forTest` is carried from the callers and changes nothing.
    void Activate(const std::string& name, int level, bool forTest);
    void Deactivate();
    void SetPreview(const std::string& name, int level, bool state, bool hideColumn);
    void DisablePreview();
    void HideColumn();
    void Boost();
    void ActivateBoostTutorial();
    bool IsThisWeaponSetuped(std::string_view newName) const { return m_lastSelectedName == newName; }
    // The creation task of the last Activate is still loading the weapon. Once it is not, the stand
    // is either mounted (isSetuped) or stays free: an unknown weapon, a missing mount or template,
    // a failed instantiation or a stand that could not run the task all end it without mounting.
    bool IsMounting() const { return _creation.IsRunning(); }
    // The stand is switched off on the current level (avoidLevel equals Level + 1).
    bool IsAvoidedOnThisLevel() const;

    const std::string& LastSelectedName() const { return m_lastSelectedName; }
    Engine::GameObject* SelectedWeapon() const { return selectedWeapon.Get(); }
    const std::vector<Engine::Handle<Engine::Animator>>& CurrentWeaponAnimators() const {
        return _currentWeaponAnimator;
    }
    bool WasBoosted() const { return _wasBoosted; }

    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<WeaponsManager>& t) {
        t.Field("column", &WeaponsManager::column)
            .Field("columnRenderer", &WeaponsManager::columnRenderer)
            .Field("redLineRenderer", &WeaponsManager::redLineRenderer)
            .Field("interactionalCircle", &WeaponsManager::interactionalCircle)
            .Field("weapons", &WeaponsManager::weapons)
            .Field("particleStorm", &WeaponsManager::particleStorm)
            .Field("particleClick", &WeaponsManager::particleClick)
            .Field("boostParticlesPoint", &WeaponsManager::boostParticlesPoint)
            .Field("particleStormRef", &WeaponsManager::particleStormRef)
            .Field("particleClickRef", &WeaponsManager::particleClickRef)
            .Field("material", &WeaponsManager::material)
            .Field("preview", &WeaponsManager::preview)
            .Field("boostTutorial", &WeaponsManager::boostTutorial)
            .Field("previewMaterials", &WeaponsManager::previewMaterials)
            .Field("avoidLevel", &WeaponsManager::avoidLevel)
            .Field("mainPreviewMaterial", &WeaponsManager::mainPreviewMaterial)
            .Field("startColor", &WeaponsManager::startColor)
            .Field("midColor", &WeaponsManager::midColor)
            .Field("endColor", &WeaponsManager::endColor)
            .Field("particleEnd", &WeaponsManager::particleEnd)
            .Method("Deactivate", &WeaponsManager::Deactivate)
            .Method("DisablePreview", &WeaponsManager::DisablePreview)
            .Method("HideColumn", &WeaponsManager::HideColumn)
            .Method("Boost", &WeaponsManager::Boost)
            .Method("ActivateBoostTutorial", &WeaponsManager::ActivateBoostTutorial);
    }

private:
    Engine::Task StartUp();
    Engine::Task CreateWeapon(std::string name, int level);
    // The tint tweens and the slow-down of one boost; `weapon` may be gone by then.
    void FinishBoost();
    void SetAnimatorSpeeds(float speed);
    void SetOverlayTint(Engine::Color from, Engine::Color to, float t);

    bool _wasBoosted = false;
    std::vector<Engine::Handle<Engine::Animator>> _currentWeaponAnimator;
    // Each weapon animator's own speed at the mount (a hammer's level speed, say): the boost scales
    // it rather than overwriting it.
    std::vector<float> _weaponAnimatorSpeeds;
    std::string m_lastSelectedName;
    Engine::InstanceHandle _weaponHandle;
    Engine::TaskHandle _creation;
    // Instantiations of weapons mounted before the current one (a stand set up again after
    // Deactivate), released with the stand.
    std::vector<Engine::InstanceHandle> _previousWeaponHandles;
    Engine::AssetHandle<Engine::ObjectTemplate> _stormHandle;
    Engine::AssetHandle<Engine::ObjectTemplate> _clickHandle;
    Engine::Handle<Engine::GameObject> selectedWeapon;
};

} // namespace Weapons::WeaponsControl
