#include "app/headless/HeadlessRunner.h"

#include "app/headless/Autoplay.h"
#include "app/headless/GameContext.h"
#include "app/headless/LevelStarter.h"
#include "app/headless/LoadingReport.h"
#include "app/headless/PlatformSetup.h"
#include "app/headless/SimulationHash.h"
#include "engine/Context.h"
#include "engine/content/CheckContent.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelTypes.h"
#include "game/facades/ZorvikApp.h"
#include "game/skills/SkillContentCheck.h"
#include "game/startup/GameFilesCheck.h"
#include "game/weapons/WeaponCatalogueCheck.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/haptics/Haptics.h"
#include "platform/sound/SoundEngine.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

namespace App {

int RunCheckContent(const std::string& contentDir) {
    Engine::ContextSettings settings;
    if (!contentDir.empty()) settings.contentDir = contentDir;
    Engine::Context context(settings);
    Base::RegisterGameTypes(context.types);
    // A build without the developer panel never opens its content, which names the panel's types.
    const std::vector<std::string> skipped =
        Base::CheatPanel::CheatPanelBuilt ? std::vector<std::string>{}
                                          : std::vector<std::string>{Base::CheatPanel::PanelContentPrefix};
    const int loading = Engine::CheckContent(context.Settings().contentDir, context.types, std::cout,
                                             Base::CheckGameFiles, skipped);
    // Then the weapon catalogue as a whole: every weapon the weapon bar offers is complete and every
    // stand can mount it.
    const std::vector<std::string> catalogue =
        Weapons::WeaponCatalogueCheck::Check(context.Settings().contentDir);
    for (const std::string& error : catalogue)
        std::cout << error << '\n';
    std::cout << "weapon catalogue check: " << catalogue.size()
              << (catalogue.size() == 1 ? " error" : " errors") << '\n';
    // And every skill button's effect: a template that carries its skill behaviour.
    const std::vector<std::string> skills = Skills::SkillContentCheck::Check(context.Settings().contentDir);
    for (const std::string& error : skills)
        std::cout << error << '\n';
    if (!skills.empty())
        std::cout << "skills check: " << skills.size() << (skills.size() == 1 ? " error" : " errors") << '\n';
    return loading != 0 || !catalogue.empty() || !skills.empty() ? 1 : 0;
}

int RunHeadless(const RunnerOptions& options) {
    if (options.checkContent) return RunCheckContent(options.contentDir);

    // Bad settings end the run before anything is written.
    const std::string dataDir = ResolveDataDir(options.dataDir);
    Platform::ZorvikSdkSettings sdkSettings;
    if (auto error = MakeSdkSettings(options, dataDir, sdkSettings)) {
        std::cerr << "chestguard: " << *error << "\n";
        return 2;
    }

    if (auto error = CheckRunFolders(options, dataDir)) {
        std::cerr << "chestguard: " << *error << "\n";
        return 1;
    }

    std::string openError;
    std::unique_ptr<Engine::Context> owned = OpenGameContext(options, dataDir, openError);
    if (!owned) {
        std::cerr << "chestguard: " << openError << "\n";
        return 1;
    }
    Engine::Context& context = *owned;

    // The platform stand-ins, then the SDK start as the application loads.
    Platform::ZorvikSdk sdk(context, sdkSettings);
    Platform::SoundEngine sound(context);
    Platform::Haptics haptics;
    context.services.Provide(&haptics);
    if (auto error = ZorvikBridge::ZorvikApp::init(context))
        context.log.Error("[Zorvik] SDK not started: {0}", *error);

    LoadingReport report(context, std::cout);
    LevelStarter levels(context, std::cout, options.startWithoutWeapons);
    const std::int64_t levelsToPlay = options.levels.value_or(1);
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay)
        autoplay = std::make_unique<Autoplay>(context, std::cout, levelsToPlay, options.seed.value_or(0));
    SimulationHash hashes(context, std::cout, options.hashEvery);
    if (!LoadStartScene(context, options, std::cerr)) return 1;

    std::int64_t maxFrames = options.frames ? *options.frames : -1;
    if (options.seconds) {
        auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.seconds / options.dt - 1e-9));
        maxFrames = maxFrames < 0 ? bySeconds : std::min(maxFrames, bySeconds);
    }
    // Ten seconds of game time unless told otherwise; an autoplay runs until its levels are played,
    // with a bound of an hour of game time per level against a level that never ends.
    if (maxFrames < 0)
        maxFrames = autoplay ? levelsToPlay * static_cast<std::int64_t>(std::ceil(3600.0 / options.dt)) : 600;

    for (std::int64_t i = 0; i < maxFrames && !context.app.QuitRequested(); ++i) {
        context.Step();
        report.Update();
        levels.Update();
        if (autoplay) autoplay->Update();
        hashes.Update();
        if (ReportContentErrors(context, std::cerr)) {
            context.store->Save();
            context.services.Withdraw<Platform::Haptics>();
            return 1;
        }
    }
    if (autoplay && !autoplay->Done())
        std::cout << "autoplay: stopped after " << autoplay->Played() << " of " << levelsToPlay << " levels"
                  << std::endl;
    context.log.Info("headless run ended after {0} frames, {1:.2f} s of game time", context.time.FrameCount(),
                     context.time.Now());
    // A clean exit saves whatever is still pending.
    context.store->Save();
    context.services.Withdraw<Platform::Haptics>();
    return 0;
}

} // namespace App
