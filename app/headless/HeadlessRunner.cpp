#include "app/headless/HeadlessRunner.h"

#include "app/headless/LifecycleDemo.h"
#include "engine/Context.h"

#include <cmath>
#include <filesystem>

namespace App {

int RunHeadless(const RunnerOptions& options) {
    Engine::ContextSettings settings;
    settings.seed = options.seed;
    settings.frameSeconds = options.dt;
    settings.logLevel = options.logLevel;
    Engine::Context context(settings);
    context.log.KeepRecords(false);
    context.log.EnableConsole(true);

    const std::string dataDir = ResolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !context.log.OpenFile(dataDir + "/chestguard.log"))
        context.log.Warning("cannot write the log file in '{0}'", dataDir);

    if (auto store = Engine::PreferencesStore::Open(std::filesystem::path(dataDir) / "prefs.sqlite3", context.log))
        context.store = std::move(store);
    else
        context.log.Warning("playing without saved progress: the store in '{0}' cannot be opened", dataDir);

    if (options.lifecycleDemo) BuildLifecycleDemo(context);

    std::int64_t maxFrames = options.frames ? *options.frames : -1;
    if (options.seconds) {
        auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.seconds / options.dt - 1e-9));
        maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
    }
    if (maxFrames < 0) maxFrames = 600; // ten seconds of game time unless told otherwise

    for (std::int64_t i = 0; i < maxFrames && !context.app.QuitRequested(); ++i) context.Step();
    context.log.Info("headless run ended after {0} frames, {1:.2f} s of game time", context.time.FrameCount(),
                     context.time.Now());
    // A clean exit saves whatever is still pending.
    context.store->Save();
    return 0;
}

} // namespace App
