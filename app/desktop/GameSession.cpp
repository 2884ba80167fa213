/*
 * Owns one run of the game from setup to the final save. Start builds the context, then the
 * platform services and observers in Parts, then loads the start scene. Step advances the context
 * first and the observers after it, so they see a completed frame. Finish does the closing work
 * once, whether called by the owner or by the destructor. Parts refer to the context and must be
 * destroyed before it.
 */
#include "app/desktop/GameSession.h"

#include "app/headless/Autoplay.h"
#include "app/headless/GameContext.h"
#include "app/headless/LevelStarter.h"
#include "app/headless/LoadingReport.h"
#include "app/headless/PlatformSetup.h"
#include "app/headless/SimulationHash.h"
#include "engine/Context.h"
#include "game/common/GameTypes.h"
#include "game/facades/ZorvikApp.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/haptics/Haptics.h"
#include "platform/sound/SoundEngine.h"

#include <filesystem>
#include <ostream>

namespace App::Desktop {

// The platform stand-ins and observers, built once the context exists and gone before it.
struct GameSession::Parts {
    // Members are built in the order they are declared, all on the same context. The autoplay
    // stays null unless asked for, and defaults to one level and seed 0.
    Parts(Engine::Context& context, const Platform::ZorvikSdkSettings& sdkSettings,
          const RunnerOptions& options, std::ostream& out)
        : sdk(context, sdkSettings), sound(context), report(context, out),
          levels(context, out, options.startWithoutWeapons), hashes(context, out, options.hashEvery) {
        if (options.autoplay)
            autoplay = std::make_unique<Autoplay>(context, out, options.levels.value_or(1),
                                                  options.seed.value_or(0));
    }
    Platform::ZorvikSdk sdk;
    Platform::SoundEngine sound;
    Platform::Haptics haptics;
    LoadingReport report;
    LevelStarter levels;
    std::unique_ptr<Autoplay> autoplay;
    SimulationHash hashes;
};

GameSession::GameSession(const RunnerOptions& optionsIn, std::ostream& outIn)
    : options(optionsIn), out(outIn) {}

GameSession::~GameSession() {
    Finish();
    // Parts go first, because they hold on to the context.
    parts.reset();
    context.reset();
}

int GameSession::Start(std::ostream& errStream) {
    // Kept for Step, which reports content errors to it, so the stream must live as long as the
    // session is stepped.
    err = &errStream;
    const std::string dataDir = ResolveDataDir(options.dataDir);
    Platform::ZorvikSdkSettings sdkSettings;
    // Settings and folders are checked before anything is opened, so a bad run ends here with no
    // context to clean up.
    if (auto error = MakeSdkSettings(options, dataDir, sdkSettings)) {
        errStream << "chestguard: " << *error << "\n";
        return 2;
    }
    if (auto error = CheckRunFolders(options, dataDir)) {
        errStream << "chestguard: " << *error << "\n";
        return 1;
    }
    std::string openError;
    context = OpenGameContext(options, dataDir, openError);
    if (!context) {
        errStream << "chestguard: " << openError << "\n";
        return 1;
    }
    Engine::Context& c = *context;

    parts = std::make_unique<Parts>(c, sdkSettings, options, out);
    // The context receives a pointer into Parts, which Finish has to withdraw.
    c.services.Provide(&parts->haptics);
    // A failed SDK start is logged and the game goes on without it.
    if (auto error = ZorvikBridge::ZorvikApp::init(c)) c.log.Error("[Zorvik] SDK not started: {0}", *error);

    if (!LoadStartScene(c, options, errStream)) return 1;
    return -1;
}

void GameSession::Step(double seconds) {
    if (!parts) return;
    context->Step(seconds);
    parts->report.Update();
    parts->levels.Update();
    if (parts->autoplay) parts->autoplay->Update();
    parts->hashes.Update();
    // Once set, the flag stays set and the check is skipped, so errors are not reported again on
    // later frames.
    if (!contentFailed) contentFailed = ReportContentErrors(*context, *err);
}

bool GameSession::AutoplayDone() const {
    return parts && parts->autoplay && parts->autoplay->Done();
}

const Platform::SoundEngine* GameSession::Sound() const {
    return parts ? &parts->sound : nullptr;
}

bool GameSession::QuitRequested() const {
    return context && context->app.QuitRequested();
}

void GameSession::Finish() {
    // Without parts nothing was started, so there is nothing to save; the flag makes a second call
    // harmless.
    if (finished || !parts) return;
    finished = true;
    if (parts->autoplay && !parts->autoplay->Done())
        out << "autoplay: stopped after " << parts->autoplay->Played() << " of " << options.levels.value_or(1)
            << " levels" << std::endl;
    context->log.Info("desktop run ended after {0} frames, {1:.2f} s of game time",
                      context->time.FrameCount(), context->time.Now());
    context->store->Save();
    // Parts are destroyed while the context still exists, so the pointer given in Start would be
    // left dangling without this.
    context->services.Withdraw<Platform::Haptics>();
}

} // namespace App::Desktop
