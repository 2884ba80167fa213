/*
 * Builds a repeatable scene for measuring target selection and damage over many characters. The
 * constructor sets the mesh, creates the roster, manager, characters and weapons, then steps one
 * frame to start them before movement begins and targets are dropped. After that the caller drives
 * the scene through ReleaseAll, Walk and QueueDamage. The context owns the objects; the vectors
 * only borrow pointers, which die with it.
 */
#include "support/TargetCrowd.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/characters/CharactersBase.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float Field = 220.0f;

// Built on the first call and shared by every crowd after it, so only the first crowd pays for the
// mesh build.
std::shared_ptr<Engine::NavMesh> Ground() {
    static std::shared_ptr<Engine::NavMesh> mesh = [] {
        Engine::NavMeshGeometry g;
        g.AddBox({0, -0.5f, 0}, {Field, 1, Field});
        Engine::NavMeshBuildSettings s;
        s.tileSize = 48;
        Engine::NavMeshBuildResult r = Engine::NavMeshBuilder::Build(g, s);
        if (!r) std::fprintf(stderr, "ground mesh: %s\n", r.error.c_str());
        return r.mesh;
    }();
    return mesh;
}

} // namespace

TargetCrowd::TargetCrowd(int count, int weaponCount) {
    using CharactersLogic::CharacterController;
    using Weapons::TargetingType;
    Engine::ContextSettings cs;
    cs.seed = 1;
    cs.logLevel = Engine::LogLevel::Warning;
    context = std::make_unique<Engine::Context>(cs);
    context->navigation.SetMesh(Ground());
    roster = context->CreateGameObject("Roster")->AddComponent<CharactersLogic::CharactersBase>();
    manager = context->CreateGameObject("TargetManager")->AddComponent<Weapons::TargetManager>();
    // Side of the smallest square grid that holds the count, filled row by row: 10 characters give
    // side 4, and index 5 lands in column 1, row 1, so near (-1, -1) before jitter.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* go = context->CreateGameObject("Character");
        go->SetTag("Character");
        go->GetTransform().SetPosition({static_cast<float>(i % side - side / 2) + jitter(layout), 0,
                                        static_cast<float>(i / side - side / 2) + jitter(layout)});
        // On the mesh through a crowd agent, as a walking character of a level is: its ground test
        // needs no mesh query.
        agents.push_back(go->AddComponent<Engine::NavMeshAgent>());
        auto* c = go->AddComponent<CharacterController>();
        c->Guid = CharactersLogic::Guid::NewGuid(context->random);
        c->lives = 1e9f;
        go->SetName(c->Guid.ToString());
        roster->Characters[c->Guid] = c;
        c->applyDamageListener = roster->OnApplyDamage.AddListener(c, [c] { c->ApplyDamage(); });
        characters.push_back(c);
    }
    const TargetingType modes[] = {TargetingType::Closest, TargetingType::Random,
                                   TargetingType::MultipleRandom, TargetingType::MultipleClosest};
    std::uniform_real_distribution<float> spot(-side * 0.5f, side * 0.5f);
    for (int w = 0; w < weaponCount; ++w) {
        Engine::GameObject* go = context->CreateGameObject("Weapon");
        go->GetTransform().SetPosition({spot(layout), 0, spot(layout)});
        auto* weapon = go->AddComponent<BenchWeapon>();
        // Modes repeat every four weapons: index 5 gets Random, as index 1 does.
        weapon->Setup(modes[w % 4], 15.0f, 3);
        weapons.push_back(weapon);
    }
    context->Step(); // every Start: weapons register
    roster->counter = 1 << 30;
    roster->StartMovement();
    // The step above ran a whole frame, update pass included, so the weapons let go of whatever
    // targets it gave them.
    ReleaseAll();
}

TargetCrowd::~TargetCrowd() = default;

void TargetCrowd::ReleaseAll() {
    for (BenchWeapon* w : weapons)
        w->Drop(*manager);
}

void TargetCrowd::Walk() {
    // Back and forth over 1 unit, so a long run never walks the crowd off the ground.
    const float step = (walked++ / 100) % 2 == 0 ? 0.01f : -0.01f;
    // Through the agents, as the crowd moves them (each lands on a mesh point).
    for (Engine::NavMeshAgent* a : agents)
        a->Warp(a->GetTransform().Position() + Engine::Vector3{0, 0, step});
}

void TargetCrowd::QueueDamage() {
    // The requests wait until the roster raises OnApplyDamage, whose listener from the constructor
    // calls ApplyDamage on each character.
    for (CharactersLogic::CharacterController* c : characters) {
        c->Damage("Knife", nullptr, true, 1.0f);
        c->Damage("Cannon", nullptr, false, 1.0f);
    }
}
