#pragma once

#include <cstdint>
#include <string>

namespace App::Desktop {

class SoundMixer;

// The SDL2 audio device that plays a mixer: 44.1 kHz stereo float, its callback mixing on SDL's
// audio thread. SDL_AUDIODRIVER chooses the driver as usual ("dummy" plays into nothing at the
// real pace, which the tests use).
class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device and starts playing `mixer`, which must outlive Close. False with
    // `error` (one line) when there is no audio device.
    bool Open(SoundMixer& mixer, std::string& error);
    void Close();
    bool IsOpen() const { return device != 0; }
    // The driver in use ("pulseaudio", "alsa", "dummy", ...), empty while closed.
    std::string Driver() const;

private:
    std::uint32_t device = 0;
    bool sdlStarted = false;
};

} // namespace App::Desktop
