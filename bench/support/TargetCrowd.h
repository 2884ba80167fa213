#pragma once

#include "engine/Context.h"
#include "support/BenchWeapon.h"

#include <memory>
#include <random>
#include <vector>

namespace CharactersLogic {
class CharactersBase;
}

// A started roster of `count` characters standing on a flat navigation mesh in a square one unit
// apart (jittered by up to 0.3), with `weaponCount` BenchWeapons at random spots over the square
// (modes Closest, Random, MultipleRandom, MultipleClosest in turn, radius 15, three targets each)
// and the level's TargetManager. The characters have lives enough never to die, and are on the
// roster's damage tick. No crowd agents: positions move only when Walk moves them.
class TargetCrowd {
public:
    TargetCrowd(int count, int weaponCount);
    ~TargetCrowd();

    // Every weapon lets go of its targets, so the next Update serves all of them.
    void ReleaseAll();
    // Moves every character 0.01, as a walking crowd does between two frames (100 frames forward,
    // then 100 back).
    void Walk();
    // Queues two damage requests per character from two attackers, none fatal.
    void QueueDamage();

    std::unique_ptr<Engine::Context> context;
    CharactersLogic::CharactersBase* roster = nullptr;
    Weapons::TargetManager* manager = nullptr;
    std::vector<CharactersLogic::CharacterController*> characters;
    std::vector<BenchWeapon*> weapons;

private:
    std::mt19937 layout{7};
    long walked = 0;
};
