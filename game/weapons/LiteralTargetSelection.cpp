/*
 * Hands characters to the untargeted weapons in registration order, working from one list of
 * attackable characters that shrinks as they are reserved. Each weapon gets its own copy of that
 * list, and the tree is rebuilt over the copy's positions, so an index from a query is meaningful
 * only for that weapon's copy. The indexes are turned back into characters, drawn from at random
 * for some targeting types, reserved with the manager and passed to the weapon.
 */
#include "game/weapons/LiteralTargetSelection.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/weapons/TargetManager.h"
#include "game/weapons/WeaponBehaviour.h"

#include <algorithm>

namespace Weapons {

using CharactersLogic::CharacterController;

namespace {

// Each returned index selects the candidate at that position; duplicates are dropped and the
// characters keep the order of first appearance. Empty for an empty candidate list.
std::vector<CharacterController*> GetCharacters(const std::vector<CharacterController*>& candidates,
                                                const std::vector<std::uint32_t>& indexes) {
    std::vector<CharacterController*> result;
    // The Further case pushes index 0 even when the weapon's copy is empty, so without this return
    // candidates[0] would read past the end.
    if (candidates.empty()) return result;
    for (std::uint32_t i : indexes) {
        // There is no bounds check: the indexes must come from a tree built over this same list,
        // in this order.
        CharacterController* c = candidates[i];
        if (std::find(result.begin(), result.end(), c) == result.end()) result.push_back(c);
    }
    return result;
}

} // namespace

void LiteralTargetSelection::Run(TargetManager& manager, CharactersLogic::CharactersBase& roster) {
    std::vector<CharacterController*> candidates;
    for (const auto& [id, handle] : roster.Characters) {
        CharacterController* c = handle.Get();
        if (c && !manager._targeted.contains(c->Guid) && TargetManager::MayBeAttacked(c))
            candidates.push_back(c);
    }
    if (candidates.empty()) return;

    Engine::Random& random = manager.Ctx().random;
    // The count is taken once and each entry is copied, so a weapon appended during the loop is
    // not visited in this run.
    const std::size_t registered = manager._registeredWeapons.size();
    for (std::size_t wi = 0; wi < registered; ++wi) {
        const TargetManager::Registered entry = manager._registeredWeapons[wi];
        WeaponBehaviour* w = entry.weapon.Get();
        if (!w || w->IsDestroyed() || w->IsTargeted()) continue;

        // The poison filter applies to this weapon alone; erasing from candidates itself would
        // hide poisoned characters from later weapons that may attack them.
        std::vector<CharacterController*> list = candidates;
        if (w->DoNotAttackPoisoned && manager.isPoisoned)
            std::erase_if(list, [&](CharacterController* c) { return manager.isPoisoned(*c); });
        std::vector<Engine::Vector3> points;
        for (CharacterController* c : list)
            points.push_back(c->GetTransform().Position());
        tree.Build(points, true, true);

        const Engine::Vector3 from = w->GetTransform().Position();
        // Nothing needs excluding in the queries, because reserved characters have already left
        // the list the tree is built from.
        const TargetPointTree::Exclusion none{};
        const auto method = TargetPointTree::Method::Tree;
        std::vector<std::uint32_t> indexes;
        std::vector<CharacterController*> result;
        bool found = true;
        switch (entry.type) {
        case TargetingType::Closest:
            if (auto i = tree.Nearest(from, none, method)) indexes.push_back(*i);
            result = GetCharacters(list, indexes);
            break;
        case TargetingType::Further:
            // The farthest within 2 × radius, index 0 when none lies within it.
            indexes.push_back(tree.FarthestWithin(from, 2.0f * w->Radius(), none, method).value_or(0));
            result = GetCharacters(list, indexes);
            break;
        case TargetingType::Random: {
            tree.WithinRadius(from, w->Radius(), none, method, indexes);
            const std::vector<CharacterController*> inRange = GetCharacters(list, indexes);
            found = TargetManager::DrawSingle<CharacterController*>(random, inRange, result);
            break;
        }
        case TargetingType::MultipleRandom: {
            tree.WithinRadius(from, w->Radius(), none, method, indexes);
            std::vector<CharacterController*> inRange = GetCharacters(list, indexes);
            found = TargetManager::DrawMultiple(random, inRange, w->TargetCount(), result);
            break;
        }
        case TargetingType::MultipleClosest: {
            tree.KNearest(from, w->TargetCount(), none, method, indexes);
            std::vector<CharacterController*> nearest = GetCharacters(list, indexes);
            found = TargetManager::DrawMultiple(random, nearest, w->TargetCount(), result);
            break;
        }
        }
        // Only the random draws can clear found, and the weapon then gets no SetTarget call.
        // Closest leaves it true, so a search without a hit still passes on an empty result.
        if (!found) continue;
        for (CharacterController* c : result) {
            if (!manager._targeted.contains(c->Guid)) {
                manager.Reserve(*c, *w);
                // Later weapons must not see this character. If candidates are A, B, C and a
                // Closest weapon takes B, the next weapon's tree covers A and C, and index 1 now
                // means C.
                std::erase(candidates, c);
            }
        }
        w->SetTarget(result);
    }
}

} // namespace Weapons
