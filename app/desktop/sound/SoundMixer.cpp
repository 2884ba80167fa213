/*
 * Sums the playing voices into the device's buffer. Each method takes the same mutex before it
 * touches shared state, so a new voice or volume takes effect between two buffers, not within one.
 * Mix moves each voice's position on, drops the effects that have reached their end and bends the
 * sum under full scale.
 */
#include "app/desktop/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace App::Desktop {

void SoundMixer::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard lock(mutex);
    if (muted) return;
    // Effects are appended, so the front one is the oldest: with 24 playing, it is cut off for the
    // 25th.
    if (static_cast<int>(effects.size()) >= MaxVoices) effects.erase(effects.begin());
    effects.push_back({std::move(clip), 0, gain});
}

void SoundMixer::SetMusic(std::shared_ptr<const SoundClip> clip) {
    std::lock_guard lock(mutex);
    // Compares pointers, not samples: an equal clip in another object starts from the beginning.
    if (clip == music.clip) return;
    music = {std::move(clip), 0, 1.0f};
}

bool SoundMixer::MusicPlaying() const {
    std::lock_guard lock(mutex);
    return music.clip != nullptr;
}

void SoundMixer::SetMuted(bool value) {
    std::lock_guard lock(mutex);
    muted = value;
    if (muted) effects.clear();
}

bool SoundMixer::Muted() const {
    std::lock_guard lock(mutex);
    return muted;
}

void SoundMixer::SetEffectsVolume(float value) {
    std::lock_guard lock(mutex);
    effectsVolume = std::clamp(value, 0.0f, 1.0f);
}

void SoundMixer::SetMusicVolume(float value) {
    std::lock_guard lock(mutex);
    musicVolume = std::clamp(value, 0.0f, 1.0f);
}

void SoundMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex);
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    framesMixed += frames;
    // Returns before any position moves, so the music resumes where it stopped; the buffer is
    // already zeroed and its frames counted.
    if (muted) return;
    auto add = [&](Voice& v, float volume) {
        const auto& s = v.clip->samples;
        const float g = v.gain * volume;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                // An effect that ends inside the buffer adds nothing to the rest of it; a loop
                // wraps and goes on without a gap.
                if (!v.clip->loop) break;
                v.position = 0;
            }
            const float x = s[v.position++] * g;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
    };
    for (Voice& v : effects)
        add(v, effectsVolume);
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [](const Voice& v) { return v.position >= v.clip->samples.size(); }),
                  effects.end());
    // A looping clip without samples would wrap to position 0 and read past its end, hence the
    // empty check.
    if (music.clip && !music.clip->samples.empty()) add(music, musicVolume);
    for (int i = 0; i < 2 * frames; ++i) {
        // tanh keeps small signals as they are and bends loud sums under 1 instead of clipping (its
        // float result reaches 1 itself past about 9, hence the bound).
        out[i] = std::clamp(std::tanh(out[i]), -0.9999f, 0.9999f);
        peak = std::max(peak, std::abs(out[i]));
    }
}

int SoundMixer::ActiveEffects() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(effects.size());
}

std::int64_t SoundMixer::FramesMixed() const {
    std::lock_guard lock(mutex);
    return framesMixed;
}

float SoundMixer::Peak() const {
    std::lock_guard lock(mutex);
    return peak;
}

void SoundMixer::ResetPeak() {
    std::lock_guard lock(mutex);
    peak = 0;
}

} // namespace App::Desktop
