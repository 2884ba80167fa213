#pragma once

#include "app/desktop/LookPart.h"
#include "game/characters/CharacterFamily.h"

#include <span>
#include <string_view>

namespace App::Desktop {

// The procedural looks of the characters and the chest, readable at phone size: a duck of spheres
// with a beak and wings, a robot of boxes with a lit eye and an antenna, a round vegetable with
// leaves and big eyes, a person with a hat, a donut with sprinkles, a pumpkin. Each family dresses
// the two body renderers every character template has, "Top" (the upper body, around 1.15 above the
// feet) and "Bottom" (the lower body, around 0.45); families without a look of their own borrow the
// nearest one. The chest dresses its "Chest Cap" (a lid) and "Chest_Bottom" (bands and a lock), the
// round weapon stand its column.
//
// Every look keeps a `body` part over the renderer's own centre, so the family's colour is where
// the renderer is.
class CharacterLook {
public:
    // The parts for one renderer of a character; empty when the renderer is not dressed.
    static std::span<const LookPart> Of(CharactersLogic::CharacterFamily family, std::string_view renderer);
    // The parts for one renderer of the chest; empty when it is not dressed.
    static std::span<const LookPart> OfChest(std::string_view renderer);
    // The round weapon stand's column ("Body", a cylinder 1.8 across and 0.32 high): a ring of
    // stones around its foot and a gold band.
    static std::span<const LookPart> OfStandColumn();
};

} // namespace App::Desktop
