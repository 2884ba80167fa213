/*
 * Turns ground taps into skill shots and slides the bar in and out on the crowd's events. Update
 * filters a tap, Aim turns it into a world point, and the selected button's Spawn does the rest.
 * To choose a skill the panel clicks a button and does not write selectedButton itself. Searches
 * run through the buttons list from the front, so list order is priority, and empty handles are
 * skipped.
 */
#include "game/skills/SkillPanel.h"

#include "engine/Context.h"
#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/characters/CharactersBase.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/skills/SkillButton.h"
#include "game/startup/LevelLoader.h"

namespace Skills {

using CharactersLogic::CharactersBase;

// selectedButton and active are not in the table: they are run-time state and start as empty and
// true.
void SkillPanel::Fields(Engine::FieldTable<SkillPanel>& t) {
    t.Field("skillPanelDomain", &SkillPanel::skillPanelDomain)
        .Field("domainVisiblePosition", &SkillPanel::domainVisiblePosition)
        .Field("domainHidedPosition", &SkillPanel::domainHidedPosition)
        .Field("buttons", &SkillPanel::buttons)
        .Field("raycaster", &SkillPanel::raycaster)
        .Method("Show", &SkillPanel::Show)
        .Method("Hide", &SkillPanel::Hide)
        .Method("ResetButtons", &SkillPanel::ResetButtons)
        .Method("ReSelect", &SkillPanel::ReSelect)
        .Method("SelectNextSkill", &SkillPanel::SelectNextSkill)
        .Method("EnableAll", &SkillPanel::EnableAll);
}

void SkillPanel::Awake() {
    Instance = this;
    if (Base::CheatPanel::CheatPanelSettings::DisableSkillPanel) Hide();
}

void SkillPanel::OnDestroy() {
    // Another panel may have taken over Instance by now, and its handle must not be cleared.
    if (Instance.Get() == this) Instance.Reset();
}

void SkillPanel::Start() {
    // Placed at once, without a tween, so that the first Show has a hidden position to slide in
    // from.
    if (Engine::RectTransform* domain = skillPanelDomain.Get())
        domain->SetAnchoredPosition(domainHidedPosition);
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    // Without a loader the level counts as 0, so the crowd's start does not show the bar.
    const int level = loader ? loader->Level() : 0;
    if (CharactersBase* roster = CharactersBase::Instance.Get()) {
        if (level > ShownAboveLevelIndex) roster->OnStart.AddListener(this, [this] { Show(); });
        roster->OnWin.AddListener(this, [this] { SlideTo(domainHidedPosition); });
        roster->OnLose.AddListener(this, [this] { SlideTo(domainHidedPosition); });
    }
    const Engine::Handle<SkillPanel> self(this);
    Ctx()
        .tweens
        .DelayedCall(ReSelectSeconds,
                     [self] {
                         if (SkillPanel* p = self.Get()) p->ReSelect();
                     })
        .SetTarget(this);
}

// The steps compound, since each one covers a share of the distance still left. From 0 to 100 with
// tween values 0.25, 0.5 and 1, the bar stands at 25, 62.5 and 100; the last value of 1 lands it
// exactly on the end.
void SkillPanel::SlideTo(Engine::Vector2 position) {
    Engine::RectTransform* domain = skillPanelDomain.Get();
    if (!domain) return;
    const Engine::Handle<Engine::RectTransform> h(domain);
    // Each step moves from where the domain is now toward the end by the tween's value.
    Ctx()
        .tweens
        .Float(0.0f, 1.0f, SlideSeconds,
               [h, position](float t) {
                   if (Engine::RectTransform* d = h.Get())
                       d->SetAnchoredPosition(
                           Engine::Vector2::LerpUnclamped(d->anchoredPosition, position, t));
               })
        .SetTarget(domain);
}

void SkillPanel::Show() {
    Engine::RectTransform* domain = skillPanelDomain.Get();
    if (!domain) return;
    domain->GetGameObject().SetActive(true);
    SlideTo(domainVisiblePosition);
}

// Switches off the panel's own object, whereas Show activates the domain's. Nothing in the panel
// sets active back to true, so Update goes on ignoring taps after a Hide.
void SkillPanel::Hide() {
    active = false;
    GetGameObject().SetActive(false);
}

void SkillPanel::ResetButtons() {
    for (const Engine::Handle<SkillButton>& b : buttons)
        if (SkillButton* button = b.Get()) button->ResetData();
    // Runs after the loop, so that the choice is made from buttons that have all been reset.
    ReSelect();
}

// One pass settles it at the first button that is either selected or usable, so a usable button
// ahead of the selected one is clicked. The count must be at least 1 here, even where uses are
// endless.
void SkillPanel::ReSelect() {
    for (const Engine::Handle<SkillButton>& b : buttons) {
        SkillButton* button = b.Get();
        if (!button) continue;
        if (button->Selected()) return;
        if (button->Count() >= 1 && button->CanFire()) {
            button->ButtonClick(false);
            return;
        }
    }
}

// Starts from the front of the bar and not from the current selection, so the button it clicks may
// be the one already selected.
void SkillPanel::SelectNextSkill() {
    for (const Engine::Handle<SkillButton>& b : buttons) {
        SkillButton* button = b.Get();
        if (button && button->Count() > 0 && button->CanFire()) {
            button->ButtonClick(true);
            return;
        }
    }
}

// A null except spares no button; locked ones are passed over either way.
void SkillPanel::UnselectAll(const SkillButton* except) {
    for (const Engine::Handle<SkillButton>& b : buttons)
        if (SkillButton* button = b.Get(); button && !button->Locked() && button != except)
            button->Unselect();
}

void SkillPanel::DisableAll(const SkillButton* except) {
    for (const Engine::Handle<SkillButton>& b : buttons)
        if (SkillButton* button = b.Get(); button && !button->Locked() && button != except) button->Disable();
}

void SkillPanel::EnableAll() {
    for (const Engine::Handle<SkillButton>& b : buttons)
        if (SkillButton* button = b.Get(); button && !button->Locked()) button->Enable();
}

SkillButton* SkillPanel::GetSkillByName(std::string_view name) const {
    for (const Engine::Handle<SkillButton>& b : buttons)
        if (SkillButton* button = b.Get(); button && button->prefsName == name) return button;
    return nullptr;
}

bool SkillPanel::OverInterface(Engine::Vector2 screenPoint) {
    // Cleared first, because without a raycaster the hits of an earlier tap would still be there
    // and count.
    _uiHits.clear();
    if (Engine::GraphicRaycaster* r = raycaster.Get()) r->Raycast(screenPoint, _uiHits);
    if (!_uiHits.empty()) return true;
    // Any other canvas's element (a popup over the bar, say) takes the tap as well.
    Ctx().eventSystem.RaycastAll(screenPoint, _uiHits);
    return !_uiHits.empty();
}

std::optional<Engine::Vector3> SkillPanel::Aim(Engine::Vector2 screenPoint, const SkillButton& button) {
    Engine::Context& ctx = Ctx();
    // Asked before the ray is cast, so that a tap on a button does not also aim at the ground
    // behind it.
    if (OverInterface(screenPoint)) return std::nullopt;
    Engine::Camera* cam = Engine::Camera::Main(ctx.world);
    if (!cam) return std::nullopt;
    Engine::RaycastHit hit;
    if (!ctx.physics.Raycast(cam->ScreenPointToRay(screenPoint), hit, Engine::PhysicsWorld::Infinity,
                             button.surfaceLayer))
        return std::nullopt;
    Engine::Vector3 target = hit.point;
    if (button.spawnOnlyOnNavmesh) {
        Engine::NavMeshHit onMesh;
        // With no mesh point in range the surface point is kept, so the tap still has a target.
        if (ctx.navigation.SamplePosition(target, NavMeshSearchDistance, onMesh)) target = onMesh.position;
    }
    return target;
}

void SkillPanel::Update() {
    Engine::Context& ctx = Ctx();
    // Any time scale below 1, slow motion as well as a pause, drops the tap; it is not kept for
    // later.
    if (ctx.time.TimeScale() < 1.0f || !active || !ctx.input.GetPointerDown()) return;
    SkillButton* selected = selectedButton.Get();
    CharactersBase* roster = CharactersBase::Instance.Get();
    if (!selected || !roster || !roster->start() || roster->losed || roster->Won()) return;
    // Tested before Aim, so a button that cannot fire costs no raycasts. The count is not looked
    // at here.
    if (!selected->CanFire()) return;
    if (std::optional<Engine::Vector3> target = Aim(ctx.input.PointerPosition(), *selected))
        selected->Spawn(*target);
}

} // namespace Skills
