/*
 * Runs a stand: it mounts a weapon on it, drives the weapon's animators, shows previews and plays
 * the boost effect. StartUp loads the boost effects and takes the stand's own material copy, which
 * Boost later lays over the renderers and tints. CreateWeapon works across several frames and
 * leaves behind the animators and their original speeds, which Deactivate and Boost then use.
 * Since objects can disappear during a wait or a tween, such code holds handles and tests them
 * again before use. Asset handles are collected as they are made and released in OnDestroy.
 */
#include "game/weapons/WeaponsManager.h"

#include "engine/Context.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/MaterialTweens.h"
#include "game/characters/CharactersBase.h"
#include "game/common/Helpers.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/SavedProgress.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>

namespace Weapons::WeaponsControl {

namespace {

// The shown level number (Level + 1); before the loader has started, from the same stored key.
int ShownLevel(Engine::Context& ctx) {
    if (const auto* loader = LevelsData::LevelLoader::Loader.Get()) return loader->Level() + 1;
    // The two results agree when the saved number is one below Level(): a saved 4 gives 6, as a
    // Level() of 5 does.
    return LevelsData::SavedProgress(*ctx.store).GameLevel() + 2;
}

constexpr const char* TintProperty = "_TintColor";
// Template indexes run 0..5; upgrade levels above 5 (the highest is 6) use the last.
constexpr int HighestTemplateIndex = 5;

} // namespace

// The comparison uses the shown number, so an avoidLevel of 7 matches a Level() of 6.
bool WeaponsManager::IsAvoidedOnThisLevel() const {
    return avoidLevel == ShownLevel(Ctx());
}

void WeaponsManager::Start() {
    StartCoroutine(StartUp());
}

Engine::Task WeaponsManager::StartUp() {
    Engine::Context& ctx = Ctx();
    // Both effects load together; the storm is awaited first, then the click.
    if (particleStormRef) _stormHandle = ctx.assets.LoadTemplate(particleStormRef);
    if (particleClickRef) _clickHandle = ctx.assets.LoadTemplate(particleClickRef);
    // Without a reference the handle stays invalid, the wait is skipped and the template remains
    // as it was; Boost tests for that.
    while (_stormHandle.IsValid() && !_stormHandle.IsDone())
        co_await Engine::NextFrame{};
    if (_stormHandle.IsValid()) particleStorm = _stormHandle.Result();
    while (_clickHandle.IsValid() && !_clickHandle.IsDone())
        co_await Engine::NextFrame{};
    if (_clickHandle.IsValid()) particleClick = _clickHandle.Result();

    // The stand stays active until both loads are done. No wait follows this line, so the colours
    // and the material copy are still taken in the same step.
    if (IsAvoidedOnThisLevel()) GetGameObject().SetActive(false);
    // Keeps one colour per preview material at the same index; an empty slot gets white as a
    // placeholder so that later indexes still match.
    previewColors.clear();
    for (const auto& m : previewMaterials)
        previewColors.push_back(m ? m->GetColor() : Engine::Color::White());
    // The tint is written into this copy, so boosting one stand does not recolour the material it
    // was given.
    if (material) material = Engine::Material::Instantiate(*material);
}

void WeaponsManager::Activate(const std::string& name, int level, bool forTest) {
    (void)forTest;
    m_lastSelectedName = name;
    _creation = StartCoroutine(CreateWeapon(name, level));
}

// The name is taken by value because the coroutine runs on after the caller's string may be gone.
Engine::Task WeaponsManager::CreateWeapon(std::string name, int level) {
    Engine::Context& ctx = Ctx();
    // Deactivate finds the mount to clear by this name.
    m_lastSelectedName = name;
    auto element =
        std::find_if(weapons.begin(), weapons.end(), [&](const WeaponElement& e) { return e.Name == name; });
    if (element == weapons.end()) {
        ctx.log.Error("WeaponsManager '{0}': carries no weapon named '{1}'; nothing is mounted",
                      GetGameObject().Name(), name);
        co_return;
    }
    Engine::GameObject* mount = element->Weapon.Get();
    if (!mount || element->WeaponsTemplates.empty()) {
        ctx.log.Error("WeaponsManager '{0}': the weapon '{1}' has {2}; nothing is mounted",
                      GetGameObject().Name(), name, mount ? "no templates" : "no mount point");
        co_return;
    }
    // Level 6 becomes 5 and a negative level becomes 0. With only four templates, 5 is then
    // lowered to 3 and an error is logged.
    int index = std::clamp(level, 0, HighestTemplateIndex);
    const int last = static_cast<int>(element->WeaponsTemplates.size()) - 1;
    if (index > last) {
        ctx.log.Error(
            "WeaponsManager '{0}': the weapon '{1}' has no template for level {2}; using template {3}",
            GetGameObject().Name(), name, index, last);
        index = last;
    }
    // The raw mount pointer cannot be relied on after the wait below, so it is fetched again
    // through this handle.
    const Engine::Handle<Engine::GameObject> mountHandle(mount);
    // The earlier handle would be lost when _weaponHandle is overwritten, so it is kept here for
    // OnDestroy to release.
    if (_weaponHandle.IsValid()) _previousWeaponHandles.push_back(_weaponHandle);
    // The weapon is built under a switched-off holder, so that none of its components starts before
    // it is placed on the mount: a weapon that drops in lifts itself in its first frame, and placing
    // it afterwards would leave it 15 units below its stand.
    Engine::GameObject* holder = ctx.CreateGameObject("Loading", &mount->GetTransform());
    holder->SetActive(false);
    const Engine::Handle<Engine::GameObject> holderHandle(holder);
    _weaponHandle = ctx.assets.InstantiateAsync(element->WeaponsTemplates[static_cast<std::size_t>(index)],
                                                &holder->GetTransform());
    while (!_weaponHandle.IsDone())
        co_await Engine::NextFrame{};

    // The weapon, the mount and the holder may each be gone by now, so each is tested separately.
    Engine::GameObject* weapon = _weaponHandle.Result().Get();
    mount = mountHandle.Get();
    if (Engine::GameObject* h = holderHandle.Get()) {
        // The weapon must leave the holder before the holder is destroyed. If the mount is gone,
        // the weapon stays under the holder.
        if (weapon && mount) weapon->GetTransform().SetParent(&mount->GetTransform(), false);
        // Deactivate picks the weapon by its child index. On a mount with a model of its own, the
        // holder sits at index 1 and the new weapon at 2; detaching the holder at once moves the
        // weapon to 1.
        h->GetTransform().SetParent(nullptr, false); // out of the mount's children at once
        ctx.Destroy(h);
    }
    if (!weapon || !mount) co_return; // the loader has logged a failed instantiation
    // Set only once a weapon is really in place; the failing paths above leave it unchanged.
    isSetuped = true;
    selectedWeapon = weapon;
    Engine::Transform& wt = weapon->GetTransform();
    wt.SetLocalPosition(Engine::Vector3::Zero());
    wt.SetLocalRotation(Engine::Quaternion::Identity());
    weapon->SetActive(true);
    wt.SetLocalEulerAngles(Engine::Vector3::Zero());
    Engine::Transform& mt = mount->GetTransform();
    // The mount keeps its turn about the vertical axis and loses any tilt.
    mt.SetLocalEulerAngles({0.0f, mt.LocalEulerAngles().y, 0.0f});

    if (Engine::Transform* shine = Base::Helpers::FindRecursive(mt, "Column Shine"))
        ctx.Destroy(&shine->GetGameObject());
    HideColumn();

    std::vector<Engine::Animator*> animators;
    weapon->GetComponentsInChildren<Engine::Animator>(animators, true);
    _currentWeaponAnimator.assign(animators.begin(), animators.end());
    // Speeds are recorded in the order of the animators, because SetAnimatorSpeeds pairs the two
    // lists by index.
    _weaponAnimatorSpeeds.clear();
    for (const Engine::Animator* animator : animators)
        _weaponAnimatorSpeeds.push_back(animator->speed);
    if (CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get()) {
        const Engine::Handle<WeaponsManager> self(this);
        // The listener reads the animator list when the event fires, so it starts whichever weapon
        // is mounted then and not the one mounted at registration.
        roster->OnStart.AddListener(this, [self] {
            if (!self) return;
            for (const auto& a : self->_currentWeaponAnimator)
                if (Engine::Animator* animator = a.Get()) animator->SetBool(StartParameter, true);
        });
    }
}

// Switches the weapon off without destroying it and takes its animators out of the started state.
void WeaponsManager::Deactivate() {
    isSetuped = false;
    for (const WeaponElement& e : weapons) {
        if (e.Name != m_lastSelectedName) continue;
        Engine::GameObject* mount = e.Weapon.Get();
        if (!mount) continue;
        Engine::Transform& mt = mount->GetTransform();
        // The mount's own model is child 0 and the weapon is created after it; a bare mount holds
        // only the weapon.
        const int child = std::max(0, std::min(1, mt.ChildCount() - 1));
        // Two children give index 1 and one gives 0. An empty mount also gives 0, since min(1, −1)
        // is raised to 0, so the result is tested before use.
        if (Engine::Transform* c = mt.GetChild(child)) c->GetGameObject().SetActive(false);
    }
    for (const auto& a : _currentWeaponAnimator)
        if (Engine::Animator* animator = a.Get()) animator->SetBool(StartParameter, false);
}

// Shows or hides the preview model of one weapon. An unknown name returns before any material is
// touched; otherwise the fade-in restarts from transparent, whatever the state.
void WeaponsManager::SetPreview(const std::string& name, int level, bool state, bool hideColumn) {
    Engine::Transform* set = preview.Get();
    if (!set) return;
    if (std::none_of(weapons.begin(), weapons.end(), [&](const WeaponElement& e) { return e.Name == name; }))
        return;
    Engine::Context& ctx = Ctx();
    for (std::size_t i = 0; i < previewMaterials.size(); ++i) {
        const auto& m = previewMaterials[i];
        if (!m) continue;
        // Starts from the colour recorded by StartUp; until that has run, the list is shorter and
        // the material's current colour serves.
        Engine::Color c = i < previewColors.size() ? previewColors[i] : m->GetColor();
        c.a = 0.0f;
        m->SetColor(c);
        Engine::DOFade(ctx.tweens, m, 1.0f, 0.5f).SetTarget(this);
    }
    if (mainPreviewMaterial) {
        mainPreviewMaterial->SetFloat("_Opacity", 0.0f);
        Engine::DOFloat(ctx.tweens, mainPreviewMaterial, "_Opacity", 1.0f, 0.5f).SetTarget(this);
    }
    if (Engine::Transform* model = Base::Helpers::FindRecursive(*set, name)) {
        // Levels 0 to 2 show the first model, 3 to 5 the second.
        if (Engine::Transform* shown = model->GetChild(level / 3)) {
            ctx.log.Info("Founded {0} and set it to state {1}", shown->GetGameObject().Name(), state);
            shown->GetGameObject().SetActive(state);
        }
    }
    // The column and the red line come back only when the preview is being hidden and the caller
    // has not asked to keep them hidden.
    const bool showColumn = !state && !hideColumn;
    if (Engine::GameObject* r = columnRenderer.Get()) r->SetActive(showColumn);
    if (Engine::GameObject* r = redLineRenderer.Get()) r->SetActive(showColumn);
}

// Destroys the whole preview set; SetPreview returns early once its handle is empty.
void WeaponsManager::DisablePreview() {
    if (Engine::Transform* set = preview.Get()) Ctx().Destroy(&set->GetGameObject());
}

void WeaponsManager::HideColumn() {
    for (const auto& a : {column, interactionalCircle})
        if (Engine::Animator* animator = a.Get(); animator && animator->Enabled())
            animator->SetBool(HideParameter, true);
}

// The presence of the key counts, not its value, and this method does not write it.
void WeaponsManager::ActivateBoostTutorial() {
    if (Ctx().store->HasKey("BoostTutorial")) return;
    if (Engine::GameObject* hint = boostTutorial.Get()) hint->SetActive(true);
}

void WeaponsManager::SetAnimatorSpeeds(float speed) {
    for (std::size_t i = 0; i < _currentWeaponAnimator.size(); ++i) {
        Engine::Animator* animator = _currentWeaponAnimator[i].Get();
        if (!animator) continue;
        // Multiplying the recorded speed and not the current one keeps calls from piling up: an
        // animator at 0.8 runs at 1.2 for a factor of 1.5 and returns to 0.8 for 1.
        const float base = i < _weaponAnimatorSpeeds.size() ? _weaponAnimatorSpeeds[i] : 1.0f;
        animator->speed = base * speed;
    }
}

void WeaponsManager::SetOverlayTint(Engine::Color from, Engine::Color to, float t) {
    if (material) material->SetColor(TintProperty, Engine::Color::Lerp(from, to, t));
}

// Timeline of one boost (t = 0 at the call): boost 2 and the speed-up 1 → 1.5 over 0.5 s, the tint
// from startColor toward midColor over 4 s; at 0.5 s the stand may be boosted again; from 3.5 s the
// tint goes to endColor and the speed back to 1 over 1 s, the weapon's boost 1 from the first step.
void WeaponsManager::Boost() {
    // A call during the 0.5 s speed-up is ignored; the flag is cleared when that tween completes.
    if (_wasBoosted) return;
    _wasBoosted = true;
    Engine::Context& ctx = Ctx();

    if (material) {
        std::vector<Engine::Renderer*> renderers;
        std::vector<Engine::MeshRenderer*> meshes;
        std::vector<Engine::SkinnedMeshRenderer*> skinned;
        GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(meshes);
        GetGameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(skinned);
        renderers.insert(renderers.end(), meshes.begin(), meshes.end());
        renderers.insert(renderers.end(), skinned.begin(), skinned.end());
        // The same material object is appended to each renderer's list, so a single SetColor in
        // SetOverlayTint reaches them all.
        for (Engine::Renderer* r : renderers) {
            auto list = r->GetSharedMaterials();
            list.push_back(material);
            r->SetSharedMaterials(std::move(list));
        }
    }
    if (Engine::GameObject* point = boostParticlesPoint.Get()) {
        if (particleClick) ctx.assets.Instantiate(*particleClick, &point->GetTransform());
        if (particleStorm) ctx.assets.Instantiate(*particleStorm, &point->GetTransform());
    }
    // Held as a handle because the boost is taken back seconds later, when this weapon may no
    // longer exist.
    const Engine::Handle<WeaponBehaviour> weapon(GetGameObject().GetComponentInChildren<WeaponBehaviour>());
    if (WeaponBehaviour* w = weapon.Get()) w->SetBoost(2.0f);

    // The callbacks below run in later frames, so they go through this handle instead of a bare
    // this pointer.
    const Engine::Handle<WeaponsManager> self(this);
    // One tint tween for the speed-up, started with its first step. (Starting one per step of the
    // speed-up, as the first version did, stacked some thirty tweens of which the newest won.)
    ctx.tweens
        .Float(1.0f, 1.5f, 0.5f,
               [self](float v) {
                   if (self) self->SetAnimatorSpeeds(v);
               })
        .SetTarget(this)
        .OnStart([self] {
            if (!self) return;
            self->Ctx()
                .tweens
                .Float(0.0f, 1.0f, 4.0f,
                       [self](float t) {
                           if (self) self->SetOverlayTint(self->startColor, self->midColor, t);
                       })
                .SetTarget(self.Get());
        })
        .OnComplete([self, weapon] {
            if (!self) return;
            self->_wasBoosted = false;
            Engine::TweenManager& tweens = self->Ctx().tweens;
            tweens
                .Float(0.0f, 1.0f, 1.0f,
                       [self](float t) {
                           if (self) self->SetOverlayTint(self->midColor, self->endColor, t);
                       })
                .SetDelay(3.0f)
                .SetTarget(self.Get())
                .OnStart([self] {
                    if (!self) return;
                    // Played from the start callback of the tint towards endColor, and left out
                    // when no particle system is set.
                    if (Engine::ParticleSystem* end = self->particleEnd.Get()) end->Play();
                });
            tweens
                .Float(1.5f, 1.0f, 1.0f,
                       [self, weapon](float v) {
                           if (self) self->SetAnimatorSpeeds(v);
                           // Acts on the weapon found when the boost began, not on one mounted
                           // since. Each step repeats the same value.
                           if (WeaponBehaviour* w = weapon.Get()) w->SetBoost(1.0f);
                       })
                .SetDelay(3.0f)
                .SetTarget(self.Get());
        });
}

// Releases the current weapon's handle, those of the weapons mounted before it, and both effect
// handles.
void WeaponsManager::OnDestroy() {
    Engine::AssetLoader& assets = Ctx().assets;
    assets.Release(_weaponHandle);
    for (auto& h : _previousWeaponHandles)
        assets.Release(h);
    _previousWeaponHandles.clear();
    assets.Release(_stormHandle);
    assets.Release(_clickHandle);
}

} // namespace Weapons::WeaponsControl
