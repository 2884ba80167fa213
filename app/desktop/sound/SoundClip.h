#pragma once

#include <vector>

namespace App::Desktop {

// One synthesised sound: mono samples in −1..1 at SoundClip::SampleRate. A looping clip (music)
// restarts at its end until stopped.
struct SoundClip {
    static constexpr int SampleRate = 44100;
    std::vector<float> samples;
    bool loop = false;

    double Seconds() const { return static_cast<double>(samples.size()) / SampleRate; }
};

} // namespace App::Desktop
