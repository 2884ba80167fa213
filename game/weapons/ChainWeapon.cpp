/*
 * Grows a charge on the weapon, waits for characters in reach and sends the charge along a chain
 * of them. Start launches StartUp, which makes the first charge; LateUpdate sweeps and counts
 * down; Fire turns the sweep into an ordered queue of hops; the coroutine Shot works through the
 * queue over many frames, then calls SpawnNextBullet to begin again. currentBullet, _armed and
 * _shotRunning tie the steps together: LateUpdate checks them before it sweeps. Targets and
 * charges are held as handles across frames, since either can vanish during a shot.
 */
#include "game/weapons/ChainWeapon.h"

#include "engine/Context.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/CharacterLookup.h"
#include "game/weapons/DeathEffects.h"
#include "game/weapons/HammerImpulse.h"
#include "game/weapons/WeaponSound.h"
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <limits>

namespace Weapons {

using CharactersLogic::CharacterController;

void ChainWeapon::Start() {
    if (moveTime <= 0.0f) {
        Ctx().log.Error(
            "{0} on {1}: moveTime {2} is not above 0; the charge will reach each character at once", Caller(),
            GetGameObject().Name(), moveTime);
        // With a step of 0 the charge would get no nearer and a hop would sit out the full
        // MaxHopSeconds. Shot tests this flag, not moveTime, so the choice made here stays.
        _moveRefused = true;
    }
    BeginStartUp();
    StartCoroutine(StartUp());
}

Engine::Task ChainWeapon::StartUp() {
    co_await Engine::WaitForSeconds{StartDelay};
    Engine::Transform* parent = GetTransform().Parent();
    if (parent && parent->GetGameObject().ActiveInHierarchy() && vfxParticle) {
        if (Engine::Transform* point = spawnPoint.Get())
            Ctx().assets.Instantiate(*vfxParticle, point);
        else
            Ctx().assets.Instantiate(*vfxParticle, &GetTransform());
    }
    SpawnNextBullet();
    if (Engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(true);
}

void ChainWeapon::SpawnNextBullet() {
    if (currentBullet) return;
    Engine::Transform* point = bulletSpawnPoint.Get();
    if (!bulletTemplate || !point) {
        Ctx().log.Error("{0} on {1}: {2} is not set", Caller(), GetGameObject().Name(),
                        bulletTemplate ? "bulletSpawnPoint" : "bulletTemplate");
        return;
    }
    Engine::GameObject* charge = Ctx().assets.Instantiate(*bulletTemplate, point);
    if (!charge) return;
    charge->GetTransform().SetPosition(point->Position());
    charge->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    currentBullet = charge;
    // Until the growth tween ends, LateUpdate neither sweeps nor counts. The callback holds a
    // handle because the weapon may be gone by then.
    _armed = false;
    Engine::Handle<ChainWeapon> self(this);
    Engine::DOScale(charge->GetTransform(), scaleFactor, GrowSeconds).SetTarget(charge).OnComplete([self] {
        if (self) self->_armed = true;
    });
}

void ChainWeapon::SetupWeaponUpgrade(int level) {
    if (!upgradeData) return;
    upgradeData->ReadParameter("cooldown", level, cooldown, Ctx().log, Caller());
    // The value is read as a float, so it passes through a local; chainLength changes only when
    // the read succeeds, and 3.9 becomes 3.
    float length = static_cast<float>(chainLength);
    if (upgradeData->ReadParameter("chainLenght", level, length, Ctx().log, Caller()))
        chainLength = static_cast<int>(length);
}

void ChainWeapon::LateUpdate() {
    const CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    if (!roster || !roster->start() || !currentBullet || !_armed || _shotRunning) return;
    characters.clear();
    const Engine::Vector3 from = GetTransform().Position();
    std::vector<Engine::GameObject*> kept;
    for (const Engine::RaycastHit& hit : Ctx().physics.SphereCastAll(from, radius, Engine::Vector3::Up())) {
        Engine::Collider* collider = hit.collider.Get();
        // One entry for each collider hit, so a character with two tagged colliders appears twice;
        // Fire merges them by name.
        if (collider && collider->GetGameObject().CompareTag("Character"))
            kept.push_back(&collider->GetGameObject());
    }
    if (kept.empty()) return; // nobody in reach: the countdown holds its value
    // The first frame with someone in reach only loads the timer, and the shot comes in the frame
    // after it has run out. With a cooldown of 0.05, a speed of 1 and frames of 0.02 s the values
    // are 0.05, 0.03, 0.01 and −0.01, and the fifth such frame fires.
    if (!_countdownStarted) {
        _countdownStarted = true;
        _cooldown = cooldown;
    } else if (_cooldown > 0.0f) {
        _cooldown -= Ctx().time.DeltaTime() * CountdownSpeed();
    } else {
        _cooldown = cooldown;
        Fire(kept);
    }
}

void ChainWeapon::Fire(const std::vector<Engine::GameObject*>& kept) {
    for (Engine::GameObject* object : kept) {
        const std::string& name = object->Name();
        if (std::any_of(characters.begin(), characters.end(), [&](const auto& e) { return e.first == name; }))
            continue;
        if (CharacterController* c = CharacterLookup::FromObject(*object)) characters.emplace_back(name, c);
    }
    if (characters.empty()) return;
    const CharactersLogic::CharactersBase* roster = CharactersLogic::CharactersBase::Instance.Get();
    const int counter = roster ? roster->counter : 0;
    // The colliders found limit the hops, not the distinct characters: 4 colliders of 2
    // characters, a counter of 6 and a chainLength of 5 give 4 hops, queued as A, B, B, B. Without
    // a roster the counter is 0 and nothing fires.
    const int n = std::min({static_cast<int>(kept.size()), counter, chainLength});
    if (n <= 0) return;
    // Nearest neighbour from the weapon, then from each pick; strictly nearer wins, so the first found
    // wins a tie. When the candidates run out, the last pick takes the remaining hops.
    auto candidates = characters;
    Engine::Vector3 point = GetTransform().Position();
    Engine::Handle<CharacterController> last;
    for (int i = 0; i < n; ++i) {
        auto best = candidates.end();
        float bestDistance = std::numeric_limits<float>::infinity();
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            const CharacterController* c = it->second.Get();
            if (!c) continue;
            const float d = Engine::Vector3::Distance(point, c->GetTransform().Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = it;
            }
        }
        if (best != candidates.end()) {
            last = best->second;
            point = last->GetTransform().Position();
            candidates.erase(best);
        }
        if (last) chain.push_back(last);
    }
    if (!chain.empty()) StartCoroutine(Shot());
}

Engine::Task ChainWeapon::Shot() {
    _shotRunning = true;
    const Engine::Handle<Engine::GameObject> charge = currentBullet;
    if (charge) WeaponSound::Post(GetGameObject(), ShotSound());
    const float stop = explosion ? ExplosionStopDistance : StopDistance;
    while (!chain.empty()) {
        const Engine::Handle<CharacterController> target = chain.front();
        chain.pop_front();
        if (!charge) break; // the smash took the charge: the remaining hops are skipped
        if (!target) continue;
        charge->GetTransform().SetParent(nullptr, true);
        // With a fixed step of 0.02 and a moveTime of 1 this is 0.04 units a frame, so at 60
        // frames per second a hop covers about 7.2 units in its 3 s.
        const float step = Ctx().time.FixedDeltaTime() * moveTime * 2.0f;
        float elapsed = 0.0f;
        // Both handles are tested again after each wait, and the goal is read anew, so the charge
        // follows a moving character. Running out of time ends the flight but not the hop: the hit
        // below is made without checking the distance.
        while (charge && target && elapsed < MaxHopSeconds) {
            Engine::Transform& t = charge->GetTransform();
            const Engine::Vector3 goal = target->GetTransform().Position();
            if (_moveRefused) {
                t.SetPosition(goal);
                break;
            }
            if (Engine::Vector3::Distance(t.Position(), goal) < stop) break;
            t.SetPosition(Engine::Vector3::MoveTowards(t.Position(), goal, step));
            co_await Engine::NextFrame{};
            elapsed += Ctx().time.DeltaTime();
        }
        if (auto* haptics = Ctx().services.Find<Platform::Haptics>())
            haptics->PlayImpact(Platform::HapticImpact::Soft);
        CharacterController* c = target.Get();
        if (!c || !charge) continue;
        if (explosion) {
            if (HammerImpulse* smash = charge->GetComponentInChildren<HammerImpulse>(true))
                smash->TeslaSmash();
            else
                Ctx().log.Error("{0} on {1}: the charge has no HammerImpulse to smash with", Caller(),
                                GetGameObject().Name());
        } else {
            c->Damage(Caller(), DeathEffects::Through(*this, Fallback()), true, damage);
        }
    }
    // A shot cut short leaves hops queued, and Fire only appends, so leftovers would open the next
    // chain.
    chain.clear();
    // This must be empty before SpawnNextBullet, which returns at once while it is set. The old
    // charge stays reachable through the local handle, to be shrunk and destroyed below.
    currentBullet = {};
    _armed = false;
    _shotRunning = false;
    SpawnNextBullet();
    if (Engine::GameObject* old = charge.Get()) {
        const Engine::Handle<Engine::GameObject> h(old);
        Engine::DOScale(old->GetTransform(), 0.0f, GrowSeconds).SetTarget(old).OnComplete([h] {
            if (Engine::GameObject* o = h.Get()) o->Ctx().Destroy(o);
        });
    }
}

} // namespace Weapons
