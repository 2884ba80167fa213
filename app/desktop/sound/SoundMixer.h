#pragma once

#include "app/desktop/sound/SoundClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace App::Desktop {

// Mixes the playing clips into stereo float frames: each effect once from its start, the music loop
// on its own channel, each at its gain times its channel's volume, then a soft limit so that a
// crowd of explosions stays under full scale. While muted every frame mixes to silence (the music
// keeps its place, effects started while muted are dropped).
//
// Play and the setters are called on the main thread, Mix on the audio device's thread: a mutex
// guards the voices. Cost of Mix: one multiply-add per voice and sample, at most MaxVoices voices.
class SoundMixer {
public:
    static constexpr int MaxVoices = 24;

    // Starts an effect; the oldest effect makes room when MaxVoices are playing. Ignored while muted.
    void Play(std::shared_ptr<const SoundClip> clip, float gain = 1.0f);
    // Replaces the music (nullptr stops it); the same clip again keeps playing where it is.
    void SetMusic(std::shared_ptr<const SoundClip> clip);
    bool MusicPlaying() const;
    void SetMuted(bool value);
    bool Muted() const;
    // Channel volumes, 0..1.
    void SetEffectsVolume(float value);
    void SetMusicVolume(float value);

    // Writes `frames` stereo frames (left, right) to `out`.
    void Mix(float* out, int frames);

    int ActiveEffects() const;
    // Frames mixed so far, and the largest sample magnitude written.
    std::int64_t FramesMixed() const;
    float Peak() const;
    void ResetPeak();

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float gain = 1;
    };
    mutable std::mutex mutex;
    std::vector<Voice> effects;
    Voice music;
    bool muted = false;
    float effectsVolume = 0.8f;
    float musicVolume = 0.45f;
    std::int64_t framesMixed = 0;
    float peak = 0;
};

} // namespace App::Desktop
