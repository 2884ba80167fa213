#pragma once

#include "engine/Context.h"
#include "support/BenchWeapon.h"

#include <memory>
#include <random>
#include <vector>

namespace CharactersLogic {
class CharactersBase;
}
namespace Engine {
class NavMeshAgent;
}

// A started roster of `count` characters standing on a flat navigation mesh in a square one unit
// apart (jittered by up to 0.3), with `weaponCount` BenchWeapons at random spots over the square
// (modes Closest, Random, MultipleRandom, MultipleClosest in turn, radius 15, three targets each)
// and the level's TargetManager. The characters have lives enough never to die, and are on the
// roster's damage tick. Each stands on the mesh through a crowd agent (with no destination), as a
// level's characters do; positions move only when Walk moves them.
class TargetCrowd {
public:
    TargetCrowd(int count, int weaponCount);
    ~TargetCrowd();

    // Every weapon lets go of its targets, so the next Update serves all of them.
    void ReleaseAll();
    // Moves every character 0.01 through its agent, as a walking crowd does between two frames (100
    // frames forward, then 100 back).
    void Walk();
    // Queues two damage requests per character from two attackers, none fatal.
    void QueueDamage();

    std::unique_ptr<Engine::Context> context;
    CharactersLogic::CharactersBase* roster = nullptr;
    Weapons::TargetManager* manager = nullptr;
    std::vector<CharactersLogic::CharacterController*> characters;
    std::vector<Engine::NavMeshAgent*> agents;
    std::vector<BenchWeapon*> weapons;

private:
    std::mt19937 layout{7};
    long walked = 0;
};
