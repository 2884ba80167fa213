/*
 * Connects a SoundMixer to the default SDL audio device. Open starts SDL's audio subsystem, then
 * opens the device and unpauses it; from then on SDL calls Callback on its own thread, which has
 * the mixer fill each buffer. Close undoes both steps in reverse order and also cleans up after an
 * Open that found no device.
 */
#include "app/desktop/sound/AudioOutput.h"

#include "app/desktop/sound/SoundClip.h"
#include "app/desktop/sound/SoundMixer.h"

#include <SDL2/SDL.h>

namespace App::Desktop {

namespace {

void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<SoundMixer*>(user);
    // A stereo float frame takes 8 bytes, so a buffer of 8,192 bytes asks for 1,024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(SoundMixer& mixer, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted = true;
    SDL_AudioSpec want{};
    want.freq = SoundClip::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 1,024 frames: 23 ms of latency, a callback about 43 times a second.
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to what the device takes, so the mixer's format holds.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    // SDL opens a device paused; no callback comes until this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioOutput::Close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlStarted = false;
}

std::string AudioOutput::Driver() const {
    const char* name = device ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

} // namespace App::Desktop
