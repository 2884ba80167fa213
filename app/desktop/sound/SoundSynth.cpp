/*
 * Renders short effects and looping tunes into sample buffers from a table of layered waves. An
 * effect name is split at its slash: the event picks the layers, the variant sets a pitch factor,
 * and Render adds each layer into one buffer that grows as needed. Music starts instead from a
 * silent buffer of the loop's length and adds bass, melody and ticks step by step through the same
 * Render. Both finish with Normalise, which has to come last because summed layers can exceed the
 * peak.
 */
#include "app/desktop/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace App::Desktop {

namespace {

constexpr double Pi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice of a recipe: a wave gliding from `from` to `to` Hz (for noise: the low-pass cut-off)
// over its length, starting `delay` seconds into the clip, with a short linear attack and a
// squared fall to silence at its end.
struct Layer {
    Wave wave;
    // Both ends of the glide must be above zero, since Render divides by `from` and raises the
    // ratio to a power. Equal values hold a steady pitch.
    double from;
    double to;
    double seconds;
    double gain;
    double delay = 0;
    double attack = 0.004;
};

struct Recipe {
    // The event alone, without a slash or variant, because Effect compares it with the part before
    // the slash.
    std::string_view name;
    std::vector<Layer> layers;
};

// Notes as frequencies: A4 = 440 Hz, `semitones` above it.
double Note(double semitones) {
    // Twelve semitones double the frequency: Note(12) is 880 Hz, Note(-12) is 220 Hz and Note(3)
    // is about 523 Hz.
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

const std::vector<Recipe>& Recipes() {
    using W = Wave;
    // Built on the first call and kept, so names and layers taken from it stay valid. Values
    // follow Layer's order: wave, from, to, seconds, gain, delay, attack. A custom attack needs
    // the delay spelled out, as in "Boss_wave" with its 0 before 0.3.
    static const std::vector<Recipe> recipes = {
        {"Button", {{W::Sine, 880, 1320, 0.07, 0.45}, {W::Triangle, 1760, 1760, 0.03, 0.12}}},
        {"Scroll", {{W::Triangle, 620, 480, 0.05, 0.35}}},
        {"Popup", {{W::Sine, 520, 1040, 0.16, 0.4}, {W::Triangle, 1040, 2080, 0.12, 0.12, 0.03}}},
        {"Gun_mount",
         {{W::Square, 220, 110, 0.12, 0.25},
          {W::Noise, 3000, 800, 0.06, 0.35},
          {W::Sine, 660, 660, 0.1, 0.2, 0.08}}},
        {"Shit", {{W::Square, 150, 120, 0.22, 0.3}, {W::Square, 155, 125, 0.22, 0.2}}},
        {"Knife", {{W::Noise, 6000, 2000, 0.09, 0.45}, {W::Sine, 1800, 900, 0.08, 0.15}}},
        {"Cannon", {{W::Noise, 900, 120, 0.4, 0.7}, {W::Sine, 130, 40, 0.32, 0.6}}},
        {"Balista", {{W::Triangle, 420, 180, 0.13, 0.45}, {W::Noise, 4000, 1500, 0.05, 0.25}}},
        {"Bomber", {{W::Sine, 320, 70, 0.5, 0.55}, {W::Noise, 700, 100, 0.45, 0.5, 0.05}}},
        {"Rocket", {{W::Noise, 1500, 4000, 0.45, 0.35}, {W::Saw, 180, 520, 0.4, 0.12}}},
        {"MG_start",
         {{W::Noise, 3000, 3000, 0.035, 0.5},
          {W::Noise, 3000, 3000, 0.035, 0.5, 0.06},
          {W::Noise, 3000, 3000, 0.035, 0.5, 0.12},
          {W::Square, 90, 90, 0.15, 0.12}}},
        {"MG_end", {{W::Square, 160, 60, 0.16, 0.22}}},
        {"Tesla", {{W::Saw, 90, 110, 0.28, 0.3}, {W::Noise, 8000, 3000, 0.28, 0.3}}},
        {"Lightning", {{W::Noise, 9000, 600, 0.5, 0.6}, {W::Saw, 70, 40, 0.5, 0.3}}},
        {"Ice", {{W::Sine, 1500, 2200, 0.45, 0.3}, {W::Sine, 3000, 4400, 0.35, 0.12}}},
        {"Ice_crystal", {{W::Sine, 1800, 2400, 0.3, 0.3}, {W::Sine, 3600, 3600, 0.2, 0.1}}},
        {"Death", {{W::Sine, 520, 150, 0.13, 0.45}, {W::Noise, 2500, 600, 0.07, 0.3}}},
        {"Miss", {{W::Square, 300, 150, 0.32, 0.3}, {W::Square, 225, 112, 0.32, 0.15, 0.05}}},
        {"Health", {{W::Sine, 200, 90, 0.35, 0.55}, {W::Noise, 500, 100, 0.2, 0.3}}},
        {"Win",
         {{W::Triangle, Note(3), Note(3), 0.14, 0.35},
          {W::Triangle, Note(7), Note(7), 0.14, 0.35, 0.12},
          {W::Triangle, Note(10), Note(10), 0.14, 0.35, 0.24},
          {W::Triangle, Note(15), Note(15), 0.5, 0.4, 0.36}}},
        {"Complete",
         {{W::Square, Note(3), Note(3), 0.12, 0.18},
          {W::Square, Note(7), Note(7), 0.12, 0.18, 0.1},
          {W::Square, Note(10), Note(10), 0.12, 0.18, 0.2},
          {W::Triangle, Note(15), Note(15), 0.6, 0.35, 0.3},
          {W::Triangle, Note(19), Note(19), 0.6, 0.2, 0.3}}},
        {"Run_stop", {{W::Noise, 1200, 300, 0.35, 0.25}}},
        {"Boss_wave", {{W::Saw, 65, 55, 1.1, 0.35, 0, 0.3}, {W::Saw, 98, 82, 1.1, 0.2, 0, 0.3}}},
        {"Special_level",
         {{W::Sine, Note(0), Note(0), 0.15, 0.3},
          {W::Sine, Note(4), Note(4), 0.15, 0.3, 0.1},
          {W::Sine, Note(7), Note(7), 0.15, 0.3, 0.2},
          {W::Sine, Note(12), Note(12), 0.4, 0.3, 0.3}}},
        {"Weapons_upgrade", {{W::Square, 440, 880, 0.25, 0.2}, {W::Triangle, 660, 1320, 0.3, 0.3, 0.1}}},
        {"Card_buy", {{W::Square, 988, 988, 0.07, 0.25}, {W::Square, 1319, 1319, 0.3, 0.25, 0.07}}},
        {"NW_get",
         {{W::Square, 988, 988, 0.07, 0.25},
          {W::Square, 1319, 1319, 0.3, 0.25, 0.07},
          {W::Sine, 1976, 1976, 0.3, 0.1, 0.1}}},
        {"NW_count_start", {{W::Triangle, 1200, 1200, 0.03, 0.3}}},
        {"NW_count_stop", {{W::Triangle, 900, 900, 0.05, 0.3}}},
        {"Spine_start",
         {{W::Noise, 2500, 2500, 0.03, 0.3},
          {W::Noise, 2500, 2500, 0.03, 0.3, 0.08},
          {W::Noise, 2500, 2500, 0.03, 0.3, 0.16}}},
        {"Spine_stop", {{W::Triangle, 300, 200, 0.1, 0.4}}},
        {"Spine_win",
         {{W::Square, Note(12), Note(12), 0.1, 0.2},
          {W::Square, Note(16), Note(16), 0.1, 0.2, 0.09},
          {W::Square, Note(19), Note(19), 0.1, 0.2, 0.18},
          {W::Square, Note(24), Note(24), 0.35, 0.2, 0.27}}},
        {"Skill_select", {{W::Sine, 700, 950, 0.09, 0.35}}},
        {"Skill_shake", {{W::Square, 180, 140, 0.18, 0.2}}},
        {"Boost", {{W::Saw, 200, 800, 0.4, 0.25}, {W::Sine, 400, 1600, 0.4, 0.2}}},
        {"Meteorite",
         {{W::Noise, 5000, 300, 0.8, 0.4},
          {W::Sine, 110, 35, 0.6, 0.6, 0.3},
          {W::Noise, 600, 80, 0.6, 0.5, 0.3}}},
        {"Fire_start", {{W::Noise, 1800, 1400, 0.9, 0.35, 0, 0.1}}},
        {"Fire_stop", {{W::Noise, 1400, 300, 0.2, 0.25}}},
        {"Hammer", {{W::Noise, 600, 100, 0.22, 0.6}, {W::Sine, 95, 50, 0.22, 0.6}}},
        {"Matreshka", {{W::Sine, 800, 760, 0.06, 0.4}, {W::Sine, 1210, 1150, 0.05, 0.2}}},
        {"Chicken", {{W::Square, 900, 700, 0.09, 0.2}, {W::Square, 1000, 760, 0.12, 0.2, 0.1}}},
        {"Clock", {{W::Triangle, 1500, 1500, 0.03, 0.35}, {W::Triangle, 1100, 1100, 0.03, 0.35, 0.25}}},
        {"Dragon", {{W::Saw, 150, 90, 0.5, 0.3}, {W::Noise, 2000, 700, 0.5, 0.35}}},
        {"Dynamite_start", {{W::Noise, 7000, 5000, 0.5, 0.2}}},
        {"Dynamite_end", {{W::Noise, 1000, 80, 0.7, 0.75}, {W::Sine, 90, 30, 0.6, 0.6}}},
        {"Flower", {{W::Sine, 660, 880, 0.22, 0.3}, {W::Sine, 990, 1320, 0.2, 0.12, 0.04}}},
        {"Pink_ball_crystal", {{W::Sine, 1200, 1200, 0.35, 0.3}, {W::Sine, 1800, 1800, 0.3, 0.12}}},
        {"Scorpio", {{W::Triangle, 300, 620, 0.14, 0.4}}},
        {"Sword", {{W::Noise, 5000, 2500, 0.14, 0.35}, {W::Sine, 2100, 1600, 0.25, 0.15}}},
        {"Tower", {{W::Square, 260, 200, 0.15, 0.22}, {W::Noise, 2000, 800, 0.06, 0.2}}},
    };
    return recipes;
}

// A small generator of its own: the clips never touch the game's random draws.
struct Noise {
    // Must not be zero, because the shifts and xors would keep it at zero for good. Render sets
    // the seed's lowest bit, which rules that out.
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * Pi * p);
    case Wave::Triangle:
        // Starts at 1, falls to -1 at half a cycle and climbs back; p = 0.25 gives 0.
        return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square:
        return p < 0.5 ? 0.8 : -0.8;
    case Wave::Saw:
        return (2 * p - 1) * 0.8;
    case Wave::Noise:
        break;
    }
    return 0;
}

void Render(std::vector<float>& out, const Layer& layer, double pitch, std::uint32_t seed) {
    const auto start = static_cast<std::size_t>(layer.delay * SoundClip::SampleRate);
    const auto length = static_cast<std::size_t>(layer.seconds * SoundClip::SampleRate);
    // Grows the buffer but never shrinks it, and new samples are silent so that layers can be
    // added onto them. A 0.1 s layer delayed by 0.08 s needs 0.18 s.
    if (out.size() < start + length) out.resize(start + length, 0.0f);
    Noise noise{seed | 1u};
    double phase = 0, low = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Runs from 0 to just under 1; with a length of 0 the loop is skipped, so nothing is
        // divided by zero. At 0.5, a glide from 880 to 1320 Hz has reached about 1078 Hz and the
        // squared fall stands at a quarter.
        const double t = static_cast<double>(i) / static_cast<double>(length);
        // An exponential glide sounds even across octaves.
        const double hz = pitch * layer.from * std::pow(layer.to / layer.from, t);
        const double seconds = static_cast<double>(i) / SoundClip::SampleRate;
        const double attack = layer.attack > 0 ? std::min(1.0, seconds / layer.attack) : 1.0;
        const double envelope = attack * (1 - t) * (1 - t);
        double v;
        if (layer.wave == Wave::Noise) {
            // One-pole low-pass at `hz`: bright hiss to dull rumble as the cut-off falls.
            const double a = 1 - std::exp(-2 * Pi * hz / SoundClip::SampleRate);
            low += a * (noise.Next() - low);
            v = low * 1.6;
        } else {
            // The phase is accumulated, not computed as hz times time, which keeps the wave
            // continuous while hz changes.
            phase += hz / SoundClip::SampleRate;
            v = Oscillator(layer.wave, phase);
        }
        out[start + i] += static_cast<float>(v * envelope * layer.gain);
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float highest = 0;
    for (float s : samples)
        highest = std::max(highest, std::abs(s));
    // Turns down only what is too loud: a peak of 1.8 against a limit of 0.9 halves each sample,
    // while a quieter clip keeps its level. An empty or silent clip has a highest value of 0 and
    // is left alone.
    if (highest > peak)
        for (float& s : samples)
            s *= peak / highest;
}

} // namespace

std::uint32_t SoundSynth::Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::vector<std::string_view> SoundSynth::RecipeNames() {
    std::vector<std::string_view> names;
    for (const Recipe& r : Recipes())
        names.push_back(r.name);
    return names;
}

SoundClip SoundSynth::Effect(std::string_view name) {
    const std::size_t slash = name.find('/');
    const std::string_view event = name.substr(0, slash);
    const std::string_view variant =
        slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    // A switch value shifts the event by up to three semitones either way, so each weapon or death
    // kind is told apart while keeping the event's character.
    const double pitch =
        variant.empty() ? 1.0 : std::pow(2.0, (static_cast<int>(Hash(variant) % 7) - 3) / 12.0);
    SoundClip clip;
    const auto& recipes = Recipes();
    const auto found =
        std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == event; });
    // The whole name, variant included, feeds the noise seed, and each further layer takes the
    // next number.
    std::uint32_t seed = Hash(name);
    if (found != recipes.end()) {
        for (const Layer& layer : found->layers)
            Render(clip.samples, layer, pitch, seed++);
    } else {
        // An unknown event gets a base of 400 to 1199 Hz from its hash: a remainder of 200 gives
        // 600 Hz gliding to 750 Hz, before the variant's pitch factor.
        const double hz = 400.0 + (Hash(event) % 800);
        Render(clip.samples, {Wave::Triangle, hz, hz * 1.25, 0.08, 0.35}, pitch, seed);
    }
    // These two variants add a low rumble at a fixed pitch, which can lengthen the clip: the
    // layers of "Death" end by 0.13 s, but "Death/Bomb" runs for 0.35 s.
    if (variant == "Meteor" || variant == "Bomb")
        Render(clip.samples, {Wave::Noise, 900, 90, 0.35, 0.5}, 1.0, seed + 7);
    Normalise(clip.samples, 0.9f);
    return clip;
}

SoundClip SoundSynth::Music(int biome, bool boss) {
    // Keys (semitones from A) and tempi per biome, so that each world hums a tune of its own.
    constexpr std::array<int, 14> Roots = {0, -2, 3, -5, 5, -4, 2, 7, -7, -3, 1, 4, 8, -1};
    constexpr std::array<int, 14> Tempi = {112, 124, 100, 104, 118, 92,  108,
                                           126, 96,  100, 120, 132, 116, 110};
    // Keeps the index inside both tables: a biome of 20 plays as 13 and a negative one as 0.
    const std::size_t b = static_cast<std::size_t>(std::clamp(biome, 0, 13));
    const bool minor = b % 3 == 1 || boss;
    // Biome 0 gives -12, which is 220 Hz, and its boss variant -17; the tempo rises likewise from
    // 112 to 140.
    const int root = Roots[b] - 12 - (boss ? 5 : 0);
    const double bpm = Tempi[b] * (boss ? 1.25 : 1.0);
    const double step = 60.0 / bpm / 2; // eighth notes
    constexpr int Steps = 32;           // four bars of four beats
    const std::array<int, 7> scale =
        minor ? std::array<int, 7>{0, 2, 3, 5, 7, 8, 10} : std::array<int, 7>{0, 2, 4, 5, 7, 9, 11};
    // The chord roots of the four bars (scale degrees), and a melody from the biome's hash.
    constexpr std::array<int, 4> Bars = {0, 5, 3, 4};
    // `boss` plays no part in this seed, so a biome's boss loop picks the same rhythm and scale
    // degrees as its normal one, from a lower root.
    std::uint32_t h = Hash("music") ^ static_cast<std::uint32_t>(b * 2654435761u);
    SoundClip clip;
    clip.loop = true;
    clip.samples.assign(static_cast<std::size_t>(Steps * step * SoundClip::SampleRate), 0.0f);
    for (int s = 0; s < Steps; ++s) {
        const int bar = s / 8;
        const int degree = Bars[static_cast<std::size_t>(bar)];
        const double at = s * step;
        if (s % 2 == 0) {
            // The bass sounds on every second step, switching between the chord's root and seven
            // semitones above it. Biome 0 opens with -24 and -17, about 110 and 165 Hz.
            const int bass = root - 12 + scale[static_cast<std::size_t>(degree % 7)] + (s % 4 == 2 ? 7 : 0);
            Render(clip.samples,
                   {boss ? Wave::Square : Wave::Triangle, Note(bass), Note(bass), step * 1.8, 0.3, at}, 1.0,
                   h + static_cast<std::uint32_t>(s));
        }
        // Advances once per step whether or not a note follows, so a skipped note does not shift
        // the later draws. The draws use high bits because the low bits of such a generator repeat
        // quickly.
        h = h * 1664525u + 1013904223u;
        // The top four bits range from 0 to 15, so about 11 steps in 16 carry a melody note.
        if ((h >> 28) < 11) {
            // A chord tone or a neighbour, an octave above the bass.
            const int pick = static_cast<int>((h >> 20) % 5);
            const int d = degree + (pick < 3 ? pick * 2 : pick - 2);
            // Degrees past the seventh wrap into the next octave: d = 9 reads scale[2] and adds
            // 12, which is 16 semitones in major.
            const int note = root + 12 + scale[static_cast<std::size_t>(d % 7)] + 12 * (d / 7);
            Render(clip.samples, {Wave::Square, Note(note), Note(note), step * 0.9, 0.12, at}, 1.0, h);
        }
        if (s % 4 == 0) Render(clip.samples, {Wave::Noise, 6000, 3000, 0.03, 0.12, at}, 1.0, h);
    }
    // The samples past the loop (notes still ringing at its end) are dropped: every note ends
    // within the loop except the last bass, whose tail is short and fades out.
    clip.samples.resize(static_cast<std::size_t>(Steps * step * SoundClip::SampleRate));
    Normalise(clip.samples, 0.6f);
    return clip;
}

} // namespace App::Desktop
