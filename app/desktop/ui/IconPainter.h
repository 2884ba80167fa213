#pragma once

#include "app/desktop/ui/IconBitmap.h"

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace App::Desktop {

// What a generated sprite shows, read from the words of its id.
enum class IconKind {
    Skill,  // a skill's badge ("skill" and a skill's name in the id), with one pip per level number
    Weapon, // a weapon's picture (its name anywhere in the id), greyed with a padlock when "locked"
    Star,   // gold, or grey with "empty"/"off"/"grey"
    Coin,
    Arrow, // "left"/"right"/"up"/"down"/"back"/"next", right by default
    Button,
    Panel,
    Circle, // a white disc; a soft radial glow for "glow", "aura", "shine", "light" or "halo"
    Check,
    Cross,
    Play,
    Pause,
    Heart,
    Plus,
    Lock,
    Tile, // anything else: a neutral rounded tile with the id's initials
};

// Paints the sprites we have no art for, at load time, from the sprite id alone: the same id always
// gives the same picture. Ids are read as words (split at punctuation, case changes and digits,
// compared in lower case), so "Weapons/KnifeLocked", "knife_locked" and "icon-knife-locked" are one icon.
class IconPainter {
public:
    // The picture's side in pixels for an id: weapon pictures are drawn larger as they fill buttons.
    static int SizeFor(std::string_view id);
    // The picture for an id. `font` (may be null) draws the initials of an unknown id's tile; without
    // one the tile shows a plain mark instead. Never blank.
    static IconBitmap Paint(std::string_view id, TTF_Font* font);
    // The border in pixels that sliced drawing keeps unstretched (rounded buttons and panels), else 0.
    static int SliceBorder(std::string_view id);

    static IconKind Classify(std::string_view id);
    // The weapon prefix named by the id ("knife" .. "firetower"), or empty.
    static std::string WeaponOf(std::string_view id);
    // The skill named by an id that also says "skill" ("icon_skill_zap_level_2" is the zap's), or empty.
    static std::string SkillOf(std::string_view id);
    static const std::vector<std::string>& SkillNames();
    static bool IsLocked(std::string_view id);
    // Up to two capital letters: the first letters of the id's first two words ("?" for no word).
    static std::string Initials(std::string_view id);
    static std::vector<std::string> Words(std::string_view id);
    // The weapon prefixes that have their own picture.
    static const std::vector<std::string>& WeaponNames();
};

} // namespace App::Desktop
