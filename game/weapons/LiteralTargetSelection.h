#pragma once

#include "engine/math/Vector3.h"
#include "game/weapons/TargetPointTree.h"

#include <vector>

namespace CharactersLogic {
class CharacterController;
class CharactersBase;
} // namespace CharactersLogic

namespace Weapons {

class TargetManager;

// Target selection done the plain way, step by step: the candidate list is built, and for every
// untargeted weapon it is copied, the poisoned dropped for poison-shy weapons, a k-d tree rebuilt
// from the copy's positions and queried; characters handed over are removed from the list. The
// reference TargetManager's shared tree is checked against (same hand-outs under the same random
// draws) and benchmarked against. Cost per frame: untargeted weapons × (copy + tree build).
class LiteralTargetSelection {
public:
    void Run(TargetManager& manager, CharactersLogic::CharactersBase& roster);

private:
    TargetPointTree tree;
};

} // namespace Weapons
