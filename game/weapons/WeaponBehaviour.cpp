/*
 * Drives a weapon from the moment it is handed targets to the end of a volley. SetTarget fills
 * _targets and raises _targeted, the flag that gates all target work in Update. Each active update
 * first turns the weapon, then drops lost targets, and only then counts down or fires; the first
 * two steps can lower the flag, so it is read again before the third. Start has to run first,
 * because without a roster Update returns at once and without a manager registering does nothing.
 */
#include "game/weapons/WeaponBehaviour.h"

#include "engine/Context.h"
#include "engine/math/Quaternion.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/TargetManager.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

void WeaponBehaviour::Awake() {
    if (damage == 0.0f) damage = 1.0f;
    // Only OnTargetUpdate changes this later, and only with controlRotation set, so a weapon that
    // does not turn is never held back from firing.
    _isLookingToTarget = true;
    allocatedTargets = 1;
    if (!weapon) weapon = &GetTransform();
}

// Both handles are taken before PostStart, since a RegisterWeapon call made there goes through
// _targetManager.
void WeaponBehaviour::Start() {
    _charactersBase = CharactersLogic::CharactersBase::Instance;
    _targetManager = TargetManager::Instance;
    PostStart();
}

CharactersLogic::CharactersBase* WeaponBehaviour::Roster() const {
    CharactersLogic::CharactersBase* roster = _charactersBase.Get();
    return roster && roster->start() ? roster : nullptr;
}

bool WeaponBehaviour::AdditionalFilter(CharacterController&) {
    return false;
}

// Null entries are skipped and order is kept: A, B, A becomes A, B. The running countdown is
// untouched, so new targets do not restart it.
void WeaponBehaviour::SetTarget(std::span<CharacterController* const> characters) {
    _targets.clear();
    // Keyed by Guid: a character listed twice is held once.
    for (CharacterController* c : characters) {
        if (c &&
            std::none_of(_targets.begin(), _targets.end(), [&](const Target& t) { return t.id == c->Guid; }))
            _targets.push_back({c->Guid, c});
    }
    // Raised even for an empty set; the next loss check lowers it again.
    _targeted = true;
    OnTargetFound();
}

void WeaponBehaviour::RegisterWeapon(TargetingType type) {
    if (TargetManager* manager = _targetManager.Get()) manager->RegisterWeapon(*this, type);
}

void WeaponBehaviour::UnregisterWeapon() {
    if (TargetManager* manager = _targetManager.Get()) manager->UnregisterWeapon(*this);
}

void WeaponBehaviour::Update() {
    // While idle the countdown stands still and PostUpdate is skipped too.
    if (!Roster() || !weaponActive) return;
    if (_targeted) {
        OnTargetUpdate();
        CheckTargetsForLost();
        if (_targeted) {
            // The fixed step, not the frame's duration, once per rendered frame: a cooldown of 0.5 s
            // lasts 25 frames (0.5 − 25 × 0.02f ≤ 0 in single precision) whatever the frame rate.
            if (_cooldown > 0.0f)
                _cooldown -= Ctx().time.FixedDeltaTime() * boost;
            else if (_isLookingToTarget)
                FireVolley();
        }
    }
    PostUpdate();
}

// The limit is set after OnWeaponReadyFirstTime, so only a change made during the shots counts.
// With 5 targets, lowering allocatedTargets to 2 in the first shot ends the volley after the
// second.
void WeaponBehaviour::FireVolley() {
    OnWeaponReadyFirstTime();
    allocatedTargets = static_cast<int>(_targets.size());
    int served = 0;
    // By index: a shot may hand the weapon a new target set.
    for (std::size_t i = 0; i < _targets.size() && served != allocatedTargets; ++i) {
        // A copy, because a shot that calls SetTarget would leave a reference into _targets
        // dangling.
        Target target = _targets[i];
        if (TargetManager* manager = _targetManager.Get()) manager->RemoveTarget(target.id);
        if (CharacterController* c = target.character.Get()) OnWeaponReady(*c);
        ++served;
    }
    // Set after the shots, so a SetCooldown made by one of them already applies to this countdown.
    _cooldown = cooldown;
}

// Losses are marked first and removed in a second pass, so the callbacks run before any entry
// moves. With A, B, C and B lost, C moves to slot 1 and the size becomes 2.
void WeaponBehaviour::CheckTargetsForLost() {
    const Engine::Vector3 from = WeaponTransform().Position();
    _lost.assign(_targets.size(), false);
    bool anyLost = false;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        Target target = _targets[i];
        CharacterController* c = target.character.Get();
        // The null test comes first because the rest dereferences c. A target at exactly the
        // radius is kept, and height counts in the distance.
        const bool keep = c && !c->IsDestroyed() && c->active &&
                          Engine::Vector3::Distance(c->GetTransform().Position(), from) <= radius &&
                          c->GetGameObject().CompareTag("Character") && c->IsOnGround();
        if (keep) continue;
        Ctx().log.Info("Target {0} lost", c ? c->GetGameObject().Name() : target.id.ToString());
        OnTargetLost(target.id, c);
        _lost[i] = true;
        anyLost = true;
    }
    if (anyLost) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _targets.size(); ++i)
            if (i >= _lost.size() || !_lost[i]) _targets[kept++] = _targets[i];
        _targets.resize(kept);
    }
    _targeted = !_targets.empty();
}

// Aims at the average position: targets at (0,0,4) and (4,0,4) give (2,0,4). This runs before the
// loss check, so empty handles are possible and are left out of the average.
void WeaponBehaviour::OnTargetUpdate() {
    if (!controlRotation) return;
    if (_targets.empty()) {
        _targeted = false;
        return;
    }
    Engine::Vector3 aim{};
    int counted = 0;
    for (const Target& t : _targets) {
        if (CharacterController* c = t.character.Get()) {
            aim = aim + c->GetTransform().Position();
            ++counted;
        }
    }
    if (counted == 0) return;
    aim = aim / static_cast<float>(counted);
    Engine::Transform& turning = WeaponTransform();
    Engine::Vector3 direction = aim - turning.Position();
    // Dropping the height keeps the weapon level; a target straight above or below then leaves no
    // direction to look in, and the rotation stays.
    direction.y = 0.0f;
    if (direction.SqrMagnitude() < 1e-12f) return;
    const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(direction);
    // A 0.02 s frame gives a factor of 0.5, so 30° left becomes 15°, which already passes the 20°
    // test below in the same update.
    const Engine::Quaternion turned =
        Engine::Quaternion::Slerp(turning.Rotation(), wanted, Ctx().time.DeltaTime() * 25.0f);
    turning.SetRotation(turned);
    _isLookingToTarget = waitForRotation ? Engine::Quaternion::Angle(turned, wanted) < 20.0f : true;
}

// Works from the id alone, so a character whose handle is already empty is still released.
void WeaponBehaviour::OnTargetLost(const CharactersLogic::Guid& targetDataKey, CharacterController*) {
    if (TargetManager* manager = _targetManager.Get()) manager->RemoveTarget(targetDataKey);
}

} // namespace Weapons
