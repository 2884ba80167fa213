#pragma once

#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/GameSession.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/RenderTarget.h"
#include "app/desktop/UiLayer.h"
#include "app/desktop/WeaponPicker.h"
#include "app/desktop/Window.h"
#include "app/desktop/WorldRenderer.h"
#include "app/desktop/sound/AudioOutput.h"
#include "app/desktop/sound/SoundMixer.h"
#include "app/desktop/sound/SoundPlayer.h"
#include "app/headless/RunnerOptions.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace App::Desktop {

// The desktop game: a window, the game session, and the frame loop that feeds the window's events
// to the engine's input, steps the simulation, draws the world and then the interface canvas into
// an offscreen target, and shows it. The engine's screen size follows the window's drawable.
//
// Interactive runs step by the real time between frames (the engine caps long frames) and pace
// themselves to the game's target frame rate on top of vertical sync; screenshot runs step by the
// fixed --dt, frame for frame as a headless run, and write the last frame to a PNG.
//
// The game's sound plays through SDL's audio device (see SoundPlayer) in every run but screenshot
// runs, which stay silent; without an audio device the game plays silently with one warning.
class DesktopRunner {
public:
    DesktopRunner(const RunnerOptions& options, const DesktopOptions& desktop, std::ostream& out,
                  std::ostream& err);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Opens the window and its renderers. False with `error` (one line) when there is no display or
    // no OpenGL 3.3 core context.
    bool Open(std::string& error);
    // Starts the game (see GameSession::Start): −1 when running, else the exit status.
    int Start();
    // One frame of `seconds`: events, the simulation step, the drawing, the swap.
    void Frame(double seconds);
    // The window was closed, or the game or the autoplay asked to end.
    bool Finished() const;
    // Frames until finished or the run's frame limit, the screenshot, the clean exit. Returns the exit
    // status. Open and Start first.
    int Run();

    // The last frame drawn, RGBA rows from the top down, at the drawable's size.
    std::vector<std::uint8_t> Pixels() const { return target.ReadPixels(); }
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }

    // The window's SDL id, as its window events carry it.
    std::uint32_t WindowId() const { return window.Id(); }
    GameSession& Session() { return session; }
    const InputMapper& Mapper() const { return mapper; }
    const FrameTimes& Times() const { return times; }
    const WorldRenderer& World() const { return world; }
    const UiLayer& Interface() const { return ui; }
    const SoundMixer& Mixer() const { return mixer; }
    const SoundPlayer& Sounds() const { return sounds; }
    const AudioOutput& Audio() const { return audio; }

private:
    void UpdateSizes();

    RunnerOptions options;
    DesktopOptions desktop;
    std::ostream& out;
    std::ostream& err;
    Window window;
    WorldRenderer world;
    UiLayer ui;
    RenderTarget target;
    InputMapper mapper;
    WeaponPicker picker;
    FrameTimes times;
    // The sound plays from SDL's audio thread until `audio` closes, first thing at destruction.
    SoundMixer mixer;
    SoundPlayer sounds{mixer};
    AudioOutput audio;
    GameSession session;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int swapInterval = -1;
    bool open = false;
};

// The desktop game for main(): without a display it says so in one line and runs the headless
// autoplay instead (a screenshot then fails with status 1).
int RunDesktop(const RunnerOptions& options, const DesktopOptions& desktop);

} // namespace App::Desktop
