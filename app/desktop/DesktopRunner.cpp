/*
 * Opens the window, runs the frame loop and falls back to a headless run when no window can be
 * had. RunDesktop drives a DesktopRunner through Open, Start and Run, in that order, because Start
 * needs the sizes and Run needs a started session. Run chooses each frame's duration and calls
 * Frame, which passes events to the input, steps the session, draws into the offscreen target and
 * swaps. The drawable size kept by UpdateSizes ties together input mapping, the engine's screen
 * and the target.
 */
#include "app/desktop/DesktopRunner.h"

#include "app/desktop/Gl.h"
#include "app/desktop/PngFile.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/Context.h"
#include "engine/core/GameObject.h"
#if CHESTGUARD_CHEAT_PANEL
#include "game/debug/CheatPanel.h"
#endif
#include "platform/sound/SoundEngine.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

namespace App::Desktop {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The longest real frame an interactive run steps at once (a dragged window, a breakpoint).
constexpr double MaxRealFrameSeconds = 0.1;

// The developer panel of a debug build opens and closes on request (F1 or a corner tap); whether it
// is open now. A release build has no panel.
bool OpenCheatPanelOnRequest([[maybe_unused]] Engine::Context& c, [[maybe_unused]] bool requested) {
#if CHESTGUARD_CHEAT_PANEL
    using Base::CheatPanel::CheatPanel;
    // The toggle comes before the state is read, so the answer already reflects this frame's
    // request. The instance may be null, which counts as closed.
    if (requested) CheatPanel::Toggle(c);
    const CheatPanel* panel = CheatPanel::Instance.Get();
    return panel && panel->GetGameObject().ActiveInHierarchy();
#else
    return false;
#endif
}

} // namespace

// The options are copied, but the two streams are kept as references and must outlive the runner.
DesktopRunner::DesktopRunner(const RunnerOptions& optionsIn, const DesktopOptions& desktopIn,
                             std::ostream& outIn, std::ostream& errIn)
    : options(optionsIn), desktop(desktopIn), out(outIn), err(errIn), session(optionsIn, outIn) {}

DesktopRunner::~DesktopRunner() {
    // The game goes first (it may still hold nothing of GL, but its frame callbacks end), then the
    // GL objects while their context is current, then the window.
    audio.Close();
    // Does nothing if Run has already finished the session or the game never started.
    session.Finish();
    // Set at the end of a successful Open, so after a failed one no renderer is shut down here.
    if (open) {
        ui.Shutdown();
        world.Shutdown();
        target.Release();
    }
    window.Close();
}

bool DesktopRunner::Open(std::string& error) {
    // A screenshot run needs no visible window: it draws into the offscreen target either way.
    const bool hidden = desktop.hidden || !desktop.screenshot.empty();
    if (!window.Open("Chestguard", desktop.width, desktop.height, hidden, error)) return false;
    // Without the world renderer there is nothing to show, so this failure ends Open. A failing
    // interface or audio device costs one warning and the run goes on.
    if (!world.Init(error)) {
        window.Close();
        return false;
    }
    std::string uiError;
    if (!ui.Init(uiError)) err << "chestguard: the interface cannot be drawn: " << uiError << "\n";
    if (desktop.screenshot.empty()) {
        sounds.Prepare();
        std::string audioError;
        if (!audio.Open(mixer, audioError))
            err << "chestguard: playing without sound: " << audioError << "\n";
    }
    open = true;
    // The session has not started yet, so this reaches the mapper but not the engine; Start
    // repeats the call for that.
    UpdateSizes();
    return true;
}

// The window size is in screen points and the drawable size in pixels. They differ on a
// high-density display, for example 540x960 against 1080x1920, so the mapper needs both.
void DesktopRunner::UpdateSizes() {
    int ww, wh;
    window.WindowSize(ww, wh);
    window.DrawableSize(drawableWidth, drawableHeight);
    mapper.SetSizes(ww, wh, drawableWidth, drawableHeight);
    if (session.Started()) session.Context().app.SetScreenSize(drawableWidth, drawableHeight);
}

int DesktopRunner::Start() {
    const int status = session.Start(err);
    // Any status from 0 up is an exit status; a negative one means the game is running.
    if (status >= 0) return status;
    Engine::Context& c = session.Context();
    c.app.SetHasDisplay(true);
    UpdateSizes();
    return -1;
}

void DesktopRunner::Frame(double seconds) {
    Engine::Context& c = session.Context();
    SDL_Event event;
    // The whole queue is emptied before the step, so input that has arrived counts in this frame.
    // A size change is applied before the mapper sees the event, so later events in the queue use
    // the new sizes.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateSizes();
        mapper.Handle(event, c.input);
    }
    UpdateSizes();

    const auto stepStart = Clock::now();
    session.Step(seconds);
    if (const Platform::SoundEngine* sound = session.Sound()) sounds.Update(c, *sound);
    const int digit = mapper.TakeDigit();
    const bool panelOpen = OpenCheatPanelOnRequest(c, mapper.TakePanelRequest());
    // Digits typed into the panel's number fields pick no weapon.
    if (desktop.pickWeapons && !options.autoplay && !panelOpen) picker.Update(c, digit);
    const auto drawStart = Clock::now();

    // The member starts at -1, so the first frame normally sets the interval; after that the
    // window is called just when the game changes its wish.
    if (const int wanted = c.app.VSyncCount(); wanted != swapInterval) {
        swapInterval = wanted;
        window.SetSwapInterval(wanted);
    }
    // If the target cannot be bound, the frame is not drawn, but it is still timed and swapped.
    if (target.Bind(drawableWidth, drawableHeight)) {
        world.Draw(c, drawableWidth, drawableHeight);
        ui.Draw(c, drawableWidth, drawableHeight);
        target.BlitToWindow();
    }
    // Waits until the GPU is done; otherwise the measured time would cover little more than
    // handing over the commands.
    glFinish();
    const auto drawEnd = Clock::now();
    times.Add(Milliseconds(drawStart - stepStart), Milliseconds(drawEnd - drawStart));
    window.Swap();
}

bool DesktopRunner::Finished() const {
    return mapper.QuitRequested() || session.QuitRequested() || session.AutoplayDone() ||
           session.ContentFailed();
}

int DesktopRunner::Run() {
    const bool screenshot = !desktop.screenshot.empty();
    std::int64_t maxFrames = options.frames ? *options.frames : -1;
    if (options.seconds) {
        // A part of a frame counts as a whole one: 1 s at a dt of 0.4 is 2.5, so 3 frames. The
        // small subtraction keeps rounding noise from adding a frame, so 60.0000000001 gives 60
        // and not 61.
        auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.seconds / options.dt - 1e-9));
        // With both limits given, the smaller one wins; -1 stands for no limit.
        maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
    }
    if (screenshot && maxFrames < 0) maxFrames = 1;

    auto last = Clock::now();
    for (std::int64_t frame = 0; (maxFrames < 0 || frame < maxFrames) && !Finished(); ++frame) {
        const auto now = Clock::now();
        double seconds = options.dt;
        if (!screenshot)
            seconds = std::min(std::chrono::duration<double>(now - last).count(), MaxRealFrameSeconds);
        // On the first frame almost no time has passed since `last` was set, so the fixed step
        // replaces the measured one.
        if (frame == 0 && !screenshot) seconds = options.dt;
        last = now;
        Frame(seconds);
        // Paces the loop to the game's frame rate when vertical sync does not (it is off, or the
        // display runs faster).
        if (!screenshot) {
            // The wait is counted from the start of the frame, so the work done is part of it: at
            // 60 fps a frame that took 6 ms sleeps about 10.7 ms more, and a late one does not
            // sleep. A rate of 0 or less turns pacing off.
            const int fps = session.Context().app.TargetFrameRate();
            if (fps > 0)
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / fps)));
        }
    }
    int status = session.ContentFailed() ? 1 : 0;
    // After a content error no picture is written, and the status stays 1.
    if (screenshot && status == 0) {
        std::string error;
        if (PngFile::Write(desktop.screenshot, Width(), Height(), Pixels(), error)) {
            out << "screenshot: " << desktop.screenshot << " (" << Width() << "x" << Height() << ", frame "
                << session.Context().time.FrameCount() << ")" << std::endl;
        } else {
            err << "chestguard: " << error << "\n";
            status = 1;
        }
    }
    // Logged before Finish, so that the line comes ahead of the session's closing entries.
    session.Context().log.Info("frame times: {0}", times.Summary());
    session.Finish();
    return status;
}

int RunDesktop(const RunnerOptions& options, const DesktopOptions& desktop) {
    if (options.checkContent) return RunCheckContent(options.contentDir);
    {
        // The inner block destroys the runner, and with it the window and the sound, before the
        // headless run begins.
        DesktopRunner runner(options, desktop, std::cout, std::cerr);
        std::string error;
        if (runner.Open(error)) {
            const int status = runner.Start();
            if (status >= 0) return status;
            return runner.Run();
        }
        if (!desktop.screenshot.empty()) {
            std::cerr << "chestguard: cannot take a screenshot: " << error << "\n";
            return 1;
        }
        std::cout << "chestguard: " << error << "; playing the headless autoplay instead" << std::endl;
    }
    RunnerOptions headless = options;
    headless.headless = true;
    // The fallback has no player, so the autoplay takes over, unless the run was asked to start
    // without weapons.
    if (!headless.startWithoutWeapons) headless.autoplay = true;
    return RunHeadless(headless);
}

} // namespace App::Desktop
