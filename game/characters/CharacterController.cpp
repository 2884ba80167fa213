#include "game/characters/CharacterController.h"

#include "engine/Context.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharactersBase.h"
#include "game/characters/TotemControlller.h"
#include "game/facades/AudioController.h"
#include "game/startup/LevelLoader.h"
#include "game/weapons/WeaponController.h"
#include "platform/sound/SoundEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace CharactersLogic {

Engine::NavigationWorld& CharacterController::Navigation() const {
    return Ctx().navigation;
}

void CharacterController::Awake() {
    TakeStatusEffects();
    if (lives == 0) lives = 1;
}

void CharacterController::TakeStatusEffects() {
    Engine::GameObject& go = GetGameObject();
    if (!poison) poison = go.GetComponent<CharacterPoison>();
    if (!pathWriter) pathWriter = go.GetComponent<CharacterPathWriter>();
    if (!characterArmor) characterArmor = go.GetComponentInChildren<CharacterArmor>(true);
    if (!freezer) freezer = go.GetComponentInChildren<Freezer>(true);
    if (!cutter) cutter = go.GetComponentInChildren<CharacterCutter>(true);
}

void CharacterController::Start() {
    TakeStatusEffects();
    std::vector<Engine::CapsuleCollider*> colliders;
    GetGameObject().GetComponentsInChildren(colliders, true);
    m_colliders.assign(colliders.begin(), colliders.end());
    if (!agent) agent = GetGameObject().GetComponentInChildren<Engine::NavMeshAgent>(true);
    if (!rigidbody) rigidbody = GetGameObject().GetComponentInChildren<Engine::Rigidbody>(true);
    if (!particleSync) particleSync = GetGameObject().GetComponentInChildren<ParticleSync>(true);
    if (!animationSync) animationSync = GetGameObject().GetComponentInChildren<AnimationSync>(true);
    if (!materialSync)
        materialSync = GetGameObject().GetComponentInChildren<MaterialControl::MaterialSyncBase>(true);
    _charactersBase = CharactersBase::Instance;
    // On defeat the whole crowd runs on past the chest, to its next point.
    if (CharactersBase* roster = _charactersBase.Get()) {
        Engine::Handle<CharacterController> self(this);
        roster->OnLose.AddListener(this, [self] {
            CharacterController* c = self.Get();
            Engine::NavMeshAgent* mover = c ? c->agent.Get() : nullptr;
            CharactersBase* r = c ? c->_charactersBase.Get() : nullptr;
            if (!mover || !r) return;
            TotemControlller* chest = r->totemControlller.Get();
            if (Engine::Transform* next = chest ? chest->next.Get() : nullptr) {
                mover->SetDestination(next->Position());
                mover->Move({});
            }
        });
    }
    if (!GetGameObject().GetComponent<Platform::SoundEmitter>())
        GetGameObject().AddComponent<Platform::SoundEmitter>();
    if (CharactersBase* roster = _charactersBase.Get(); roster && !roster->start()) {
        Engine::Handle<CharacterController> self(this);
        roster->OnStart.AddListener(this, [self] {
            if (auto* c = self.Get()) c->StartMovement();
        });
    }
}

void CharacterController::SetupLives(int livesCount) {
    lives = static_cast<float>(livesCount) + 1.0f;
    if (!characterArmor) characterArmor = GetGameObject().GetComponentInChildren<CharacterArmor>(true);
    if (CharacterArmor* armor = characterArmor.Get()) armor->Reinit(livesCount);
}

void CharacterController::Damage(std::string caller, DeathCallback onDeath, bool oneHitPerTick,
                                 float damage) {
    if (!active) return;
    // The request lives in this character's own queue, so the callback may hold `this`.
    _damageQuery.push_back(
        DamageApplier{std::move(caller),
                      [this, damage, onDeath = std::move(onDeath)] { ProcessDamageRequest(damage, onDeath); },
                      oneHitPerTick});
}

void CharacterController::ProcessDamageRequest(float damage, const DeathCallback& onDeath) {
    if (_firstHit) {
        _firstHit = false;
        if (AnimationSync* sync = animationSync.Get()) sync->FirstHit();
    }
    lives -= damage;
    if (lives > 0) {
        // One piece per started unit of damage (ceil). Past the last part a call only blinks, so the
        // count is capped there: a huge non-fatal hit costs no more than the armour has.
        CharacterArmor* armor = characterArmor.Get();
        if (!armor || damage <= 0) return;
        const double started = std::ceil(static_cast<double>(damage));
        const int pieces =
            static_cast<int>(std::min(started, static_cast<double>(armor->armorParts.size() + 1)));
        for (int i = 0; i < pieces; ++i)
            armor->DestroyArmor();
        return;
    }
    if (onDeath) onDeath(*this);
}

void CharacterController::PlayDeathSound(const std::string& caller) {
    // The weapon that killed the character names the death sound: its caller, lower-cased, is a
    // weapon name of the level's stand table.
    std::string weapon = caller;
    std::transform(weapon.begin(), weapon.end(), weapon.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    const Weapons::WeaponsControl::WeaponController* stands =
        Weapons::WeaponsControl::WeaponController::Instance.Get();
    const std::string* name = nullptr;
    if (stands)
        if (auto it = stands->PrefixToNameDictionary.find(weapon); it != stands->PrefixToNameDictionary.end())
            name = &it->second;
    if (!name) {
        Ctx().log.Warning("No death sound for {0}", caller);
        return;
    }
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (Audio::AudioController* audio = loader ? loader->AudioController() : nullptr) {
        audio->SetSwitch("Death", *name, GetGameObject());
        audio->SendAudioEvent("Death", &GetGameObject());
    }
}

void CharacterController::ApplyDamage() {
    // Requests queued while the tick runs (by a death routine, say) are dropped with the rest.
    const std::size_t queued = _damageQuery.size();
    for (std::size_t i = 0; i < queued; ++i) {
        DamageApplier& request = _damageQuery[i];
        // One per caller among the one-hit-per-tick requests: dropped when an earlier request of
        // this tick has the same caller (run or itself dropped). A scan of the few earlier requests
        // instead of a set built every tick.
        if (request.OnePerRequest) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j)
                seen = _damageQuery[j].ApplierName == request.ApplierName;
            if (seen) continue;
        }
        // Moved out, not copied (a copy allocates); the queue is cleared after the tick anyway.
        const std::function<void()> target = std::move(request.ApplierTarget);
        if (target) target();
        if (lives > 0) continue;
        active = false;
        for (auto& collider : m_colliders)
            if (Engine::CapsuleCollider* c = collider.Get()) Ctx().Destroy(c);
        m_colliders.clear();
        if (CharactersBase* roster = _charactersBase.Get()) --roster->counter;
        PlayDeathSound(request.ApplierName);
        break;
    }
    _damageQuery.clear();
}

void CharacterController::ClassicDeath(const std::string& caller) {
    if (MaterialControl::MaterialSyncBase* looks = materialSync.Get()) looks->HideAll();
    PlayFlesh();
    active = false;
    Die(caller, 0.0f);
}

void CharacterController::StopApplyingDamage() {
    if (CharactersBase* roster = _charactersBase.Get(); roster && applyDamageListener) {
        roster->OnApplyDamage.RemoveListener(applyDamageListener);
        applyDamageListener = {};
    }
}

void CharacterController::Die(const std::string&, float timeOut) {
    active = false;
    StopApplyingDamage();
    if (timeOut <= 0) {
        onDie.Invoke();
        GetGameObject().SetActive(false);
        return;
    }
    StartCoroutine(DelayedDeath(timeOut));
}

Engine::Task CharacterController::DelayedDeath(float timeOut) {
    const double deadline = Ctx().time.UnscaledTimeAsDouble() + timeOut;
    co_await Engine::WaitForSecondsRealtime{timeOut * 0.9f};
    onDie.Invoke();
    const double left = deadline - Ctx().time.UnscaledTimeAsDouble();
    if (left > 0) co_await Engine::WaitForSecondsRealtime{static_cast<float>(left)};
    GetGameObject().SetActive(false);
}

void CharacterController::StartMovement() {
    if (running) return;
    running = true;
    Engine::NavMeshAgent* mover = agent.Get();
    if (mover)
        if (auto* sync = mover->GetGameObject().GetComponent<AnimationSync>()) sync->EnableAnimators();
    if (!mover) return;
    if (CharactersBase* roster = _charactersBase.Get(); roster && roster->target)
        mover->SetDestination(roster->target->Position());
    mover->Move({});
    Engine::NavMeshHit hit;
    if (Navigation().SamplePosition(GetTransform().Position(), std::numeric_limits<float>::infinity(), hit))
        _startDistance = hit.distance;
    mover->isStopped = false;
}

void CharacterController::StopMoving() {
    if (Engine::NavMeshAgent* mover = agent.Get()) mover->isStopped = true;
}

void CharacterController::ResumeMoving() {
    Engine::NavMeshAgent* mover = agent.Get();
    if (!mover) return;
    mover->isStopped = false;
    if (CharactersBase* roster = _charactersBase.Get(); roster && roster->target)
        mover->SetDestination(roster->target->Position());
    mover->Move({});
}

void CharacterController::SetPriority(int i) {
    if (Engine::NavMeshAgent* mover = agent.Get()) mover->avoidancePriority = i;
}

bool CharacterController::IsOnGround() const {
    // Asked by the target manager for every candidate and by each weapon for each of its targets,
    // several times a frame: the answer is kept while the frame, the position and the distance are
    // the same (the navigation mesh only changes with a scene load, between frames).
    // Walking on the mesh, it stands on a mesh point: no query is needed.
    if (const Engine::NavMeshAgent* mover = agent.Get(); mover && mover->StandsOnNavMesh()) return true;
    const Engine::Vector3 position = GetTransform().Position();
    const std::int64_t frame = Ctx().time.FrameCount();
    const float distance = _startDistance + 1.0f;
    if (_groundFrame == frame && _groundPosition == position && _groundDistance == distance) return _onGround;
    Engine::NavMeshHit hit;
    _onGround = Navigation().SamplePosition(position, distance, hit);
    _groundFrame = frame;
    _groundPosition = position;
    _groundDistance = distance;
    return _onGround;
}

void CharacterController::FixedUpdate() {
    CharactersBase* roster = _charactersBase.Get();
    if (!roster || !active || roster->losed || !roster->target) return;
    const float d = Engine::Vector3::Distance(GetTransform().Position(), roster->target->Position());
    if (d <= totemRadius) ReachTotem();
}

void CharacterController::ReachTotem() {
    // A poisoned character dies of its poison instead of costing a life.
    if (CharacterPoison* venom = poison.Get(); venom && venom->IsPoisoned()) {
        venom->DieNow();
        return;
    }
    // Through: it counts as lives lost, never also as a kill, so requests still queued are dropped and
    // the damage tick no longer visits it.
    _damageQuery.clear();
    StopApplyingDamage();
    if (CharactersBase* roster = _charactersBase.Get()) roster->Lose(&GetGameObject(), totemDamage);
    PlayFlesh();
    StopMoving();
    active = false;
    GetGameObject().SetActive(false);
    SetEnabled(false);
}

void CharacterController::PlayFlesh() {
    ParticleSync* sync = particleSync.Get();
    Engine::ParticleSystem* flesh = sync ? sync->GetParticle("Flesh") : nullptr;
    if (!flesh) return;
    flesh->GetTransform().SetParent(nullptr, true);
    flesh->GetGameObject().SetActive(true);
    flesh->Play();
}

} // namespace CharactersLogic
