/*
 * Takes one level from waiting through running to a win or a loss. Awake publishes the instance
 * and wires up canvas, camera, spawner and totem; Start takes the crowd's size and subscribes the
 * sound and analytics reactions. StartMovement opens the gate that LateUpdate tests, and either
 * outcome closes it again. The outcomes rest on two shared numbers: kills lower counter, Lose
 * lowers _lives, and LateUpdate compares them. Sound is reached through the level loader, so
 * without a loader the sound calls are skipped.
 */
#include "game/characters/CharactersBase.h"

#include "engine/Context.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharacterSpawner.h"
#include "game/characters/TotemControlller.h"
#include "game/facades/AudioController.h"
#include "game/facades/ZorvikBridge.h"
#include "game/startup/LevelLoader.h"

#include <algorithm>

namespace CharactersLogic {

namespace {
LevelsData::LevelLoader* Loader() {
    return LevelsData::LevelLoader::Loader.Get();
}
Audio::AudioController* Sound() {
    return Loader() ? Loader()->AudioController() : nullptr;
}
// The level number of analytics: the loader's Level + 1.
int ReportedLevel() {
    return (Loader() ? Loader()->Level() : 0) + 1;
}
} // namespace

void CharactersBase::Fields(Engine::FieldTable<CharactersBase>& t) {
    t.Field("spawner", &CharactersBase::spawner)
        .Field("target", &CharactersBase::target)
        .Field("OnStart", &CharactersBase::OnStart)
        .Field("OnWin", &CharactersBase::OnWin)
        .Field("OnApplyDamage", &CharactersBase::OnApplyDamage)
        .Field("minSpeed", &CharactersBase::minSpeed)
        .Field("maxSpeed", &CharactersBase::maxSpeed)
        .Field("cameraLayers", &CharactersBase::cameraLayers)
        .Field("applyDamageTimer", &CharactersBase::applyDamageTimer)
        .Field("isInTest", &CharactersBase::isInTest)
        .Method("StartMovement", &CharactersBase::StartMovement);
}

void CharactersBase::Awake() {
    Instance = this;
    if (auto* loader = Loader(); loader && loader->templatePreloader)
        if (auto canvas = loader->templatePreloader->CanvasTemplate()) Ctx().assets.Instantiate(*canvas);
    SetupSceneView();
    if (!spawner) spawner = Ctx().world.FindObjectOfType<AreaSpawner::CharacterSpawner>();
    if (auto* totem = Ctx().world.FindObjectOfType<TotemControlller>()) {
        totemControlller = totem;
        // The callback holds a handle, not the raw pointer, so a life lost after the totem is
        // destroyed knocks nothing off instead of touching a dead object.
        Engine::Handle<TotemControlller> chest(totem);
        destroyTotemBlock = [chest] {
            if (TotemControlller* t = chest.Get()) t->DestroyBlock();
        };
    }
}

void CharactersBase::SetupSceneView() {
    Engine::Camera* main = Engine::Camera::Main(Ctx().world);
    if (!main) return;
    if (auto* sound = Sound()) sound->SetupListeners(*main);
    main->cullingMask = cameraLayers;
    if (Engine::GameObject* particles = Ctx().world.Find("ParticleCamera"))
        if (auto* overlay = particles->GetComponent<Engine::Camera>())
            main->cameraStack.emplace_back(overlay);
}

void CharactersBase::Start() {
    ZorvikBridge::ZorvikBridge::GameFirstStart();
    // With no spawner or an empty level counter is 0, which already meets the win test 0 <= 3 - 3
    // in the first running LateUpdate.
    counter = startCount = spawner ? spawner->EnemyCount() : 0;
    if (auto* sound = Sound()) {
        sound->SendAudioEvent("Music_start");
        sound->SetState("Health", "Menu");
        sound->SetState("Music", "Default");
    }
    AddOutcomeListeners();
}

void CharactersBase::AddOutcomeListeners() {
    OnStart.AddListener(this, [] {
        ZorvikBridge::ZorvikBridge::TrackLevelStarted(ReportedLevel());
        auto* sound = Sound();
        if (!sound) return;
        // Loader() needs no null test here: Sound() returns non-null only when a loader exists. A
        // level that is neither boss nor special keeps the "Default" music set in Start.
        if (const auto& level = Loader()->SelectedLevel()) {
            if (level->isBossLevel)
                sound->SetState("Music", "Boss");
            else if (level->isSpecialLevel)
                sound->SetState("Music", "Battle");
        }
        sound->SetState("Health", "Game");
    });
    Engine::Handle<Engine::GameObject> self(&GetGameObject());
    OnLose.AddListener(this, [self] {
        ZorvikBridge::ZorvikBridge::TrackLevelFailed(ReportedLevel());
        if (auto* sound = Sound()) {
            sound->SendAudioEvent("Music_stop");
            sound->SendAudioEvent("Miss", self.Get());
        }
    });
    Engine::Handle<CharactersBase> roster(this);
    OnWin.AddListener(this, [self, roster] {
        if (auto* sound = Sound()) {
            sound->SendAudioEvent("Music_stop");
            sound->SendAudioEvent("Win", self.Get());
        }
        ZorvikBridge::ZorvikBridge::TrackLevelCompleted(ReportedLevel(), roster ? roster->Lives() : 0);
    });
}

void CharactersBase::StartMovement() {
    _start = true;
    OnStart.RemoveAllListeners();
}

// The win check comes before the damage tick, so a last kill made in this tick wins in the next
// frame. The frame that wins still goes on to the tick below.
void CharactersBase::LateUpdate() {
    if (!_start) return;
    // Characters at the totem stay in counter; they cost lives instead, so with one life per
    // character the level is won when every character is dead or through.
    if (counter <= StartLives - _lives && !losed) {
        // With 20 characters, 18 killed and 2 through, counter is 2 and _lives is 1, so 2 <= 3 - 1
        // wins. _won is set before OnWin fires, so a Lose call from a listener is ignored.
        _start = false;
        _won = true;
        counter = StartLives - _lives;
        OnWin.Invoke();
    }
    // A countdown by the fixed step once per frame (not by the frame's duration): the tick fires
    // every few frames, and first in the first frame of running.
    if (_applyDamageTimer > 0) {
        _applyDamageTimer -= Ctx().time.FixedDeltaTime();
    } else {
        // With a period of 0.025 and a fixed step of 0.02 the timer goes 0.025, 0.005, -0.015, so
        // the tick fires every third frame.
        _applyDamageTimer = applyDamageTimer;
        OnApplyDamage.Invoke();
    }
}

void CharactersBase::Lose(Engine::GameObject*, int damage) {
    // The level is over once won: a character still arriving takes nothing away.
    if (_won) return;
    // One arrival never costs more than the lives a level starts with.
    const int blocks = std::clamp(damage, 0, StartLives);
    for (int i = 0; i < blocks; ++i) {
        if (destroyTotemBlock) destroyTotemBlock();
        --_lives;
    }
    // Lives can drop below zero: damage 3 at one life leaves -2, hence <= 0. Setting losed before
    // Invoke keeps OnLose from firing twice, even if a listener calls Lose again.
    if (_lives <= 0 && !losed) {
        losed = true;
        OnLose.Invoke();
        Ctx().log.Info("LOSE");
        if (!isInTest) OnLose.RemoveAllListeners();
        _start = false;
    }
}

bool CharactersBase::TryGetCharacter(std::string_view otherName, CharacterController*& character) const {
    character = nullptr;
    // Entries outlive their characters, so finding the Guid is not enough; the handle must also be
    // alive. On failure the caller's pointer is left null.
    if (const auto guid = Guid::Parse(otherName)) {
        if (auto it = Characters.find(*guid); it != Characters.end() && it->second.IsAlive())
            character = it->second.Get();
    }
    if (character) return true;
    Ctx().log.Warning("Something went wrong with {0}", otherName);
    return false;
}

void CharactersBase::OnDestroy() {
    if (auto* sound = Sound()) sound->SendAudioEvent("Run_stop", &sound->GlobalSoundObject());
    // Cleared only while it still points here, so a roster that has since taken over Instance in
    // its Awake keeps it.
    if (Instance.Get() == this) Instance.Reset();
}

} // namespace CharactersLogic
