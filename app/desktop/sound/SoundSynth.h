#pragma once

#include "app/desktop/sound/SoundClip.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace App::Desktop {

// Makes the game's sounds from oscillators, noise and envelopes, so no sound file ships with the
// game. Every clip is a pure function of its name: the same name gives the same samples on every
// machine and run (the noise is a hash-seeded generator, never the game's random).
//
// Effect names are the sound events of the bank ("Button", "Cannon", "Death", ...), optionally
// followed by "/" and a switch value ("Death/Meteor", "Gun_mount/Knife"); a name without a recipe
// of its own gets a short blip whose pitch comes from the name. Music is one loop per biome
// (0..13, as the levels number them), a bar of bass and an arpeggio in the biome's key and tempo;
// `boss` plays it lower and faster.
class SoundSynth {
public:
    static SoundClip Effect(std::string_view name);
    static SoundClip Music(int biome, bool boss);
    // The events that have a recipe of their own.
    static std::vector<std::string_view> RecipeNames();
    // FNV-1a of the text: seeds and pitches.
    static std::uint32_t Hash(std::string_view text);
};

} // namespace App::Desktop
