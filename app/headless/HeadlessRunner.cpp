#include "app/headless/HeadlessRunner.h"

#include "app/headless/Autoplay.h"
#include "app/headless/GameContext.h"
#include "app/headless/KillAtSaveRow.h"
#include "app/headless/LevelStarter.h"
#include "app/headless/LoadingReport.h"
#include "app/headless/PlatformSetup.h"
#include "app/headless/PointerRecorder.h"
#include "app/headless/ReplayFile.h"
#include "app/headless/ReplayPlayer.h"
#include "app/headless/SimulationHash.h"
#include "engine/Context.h"
#include "engine/content/CheckContent.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelTypes.h"
#include "game/facades/ZorvikApp.h"
#include "game/skills/SkillContentCheck.h"
#include "game/startup/GameFilesCheck.h"
#include "game/startup/LevelCatalogueCheck.h"
#include "game/weapons/WeaponCatalogueCheck.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/haptics/Haptics.h"
#include "platform/sound/SoundEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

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
    // And what each level catalogue promises: levels that can be played, every weapon unlocked and
    // every skill granted within it.
    const std::vector<std::string> levels =
        LevelsData::LevelCatalogueCheck::Check(context.Settings().contentDir);
    for (const std::string& error : levels)
        std::cout << error << '\n';
    std::cout << "level catalogue check: " << levels.size() << (levels.size() == 1 ? " error" : " errors")
              << '\n';
    return loading != 0 || !catalogue.empty() || !skills.empty() || !levels.empty() ? 1 : 0;
}

namespace {

// A replay's flags come from its file.
void TakeReplayFlags(const ReplayFile& replay, RunnerOptions& options) {
    options.seed = replay.seed;
    options.dt = replay.dt;
    options.hashEvery = replay.hashEvery;
    options.ads = replay.ads;
    options.offline = replay.offline;
    options.remote = replay.remote;
    options.adSettings = replay.adSettings;
}

// A replay starts from the stored progress its recording started from: an empty store is given it,
// any other must already hold exactly that (a player's progress is never overwritten).
std::optional<std::string> PrepareReplayStore(Engine::PreferencesStore& store, const ReplayFile& replay,
                                              const std::string& dataDir) {
    const auto entries = store.Entries();
    if (entries.empty()) {
        for (const auto& [key, value] : replay.store) {
            if (const int* i = std::get_if<int>(&value.value))
                store.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value.value))
                store.SetFloat(key, *f);
            else
                store.SetString(key, std::get<std::string>(value.value));
        }
        if (!store.Save()) return "the recorded progress cannot be saved in '" + dataDir + "'";
        return std::nullopt;
    }
    auto same = [](const Engine::PrefValue& a, const Engine::PrefValue& b) {
        // Floats by their bits: NaN is kept as NaN.
        const float* fa = std::get_if<float>(&a.value);
        const float* fb = std::get_if<float>(&b.value);
        if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
        return a == b;
    };
    auto recorded = replay.store;
    std::sort(recorded.begin(), recorded.end(), [](auto& a, auto& b) { return a.first < b.first; });
    bool equal = recorded.size() == entries.size();
    for (std::size_t i = 0; equal && i < entries.size(); ++i)
        equal = entries[i].first == recorded[i].first && same(entries[i].second, recorded[i].second);
    if (!equal)
        return "the saved progress in '" + dataDir +
               "' is not the one the recording started from; replay into an empty --data-dir";
    return std::nullopt;
}

} // namespace

int RunHeadless(const RunnerOptions& givenOptions) {
    if (givenOptions.checkContent) return RunCheckContent(givenOptions.contentDir);

    RunnerOptions options = givenOptions;
    std::optional<ReplayFile> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = ReplayFile::Read(options.replayFile, error);
        if (!replay) {
            std::cerr << "chestguard: " << error << "\n";
            return 1;
        }
        TakeReplayFlags(*replay, options);
    }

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
    if (!InstallKillAtSaveRow(*context.store)) {
        std::cerr << "chestguard: $CHESTGUARD_KILL_AT_SAVE_ROW must be a whole number above 0\n";
        return 2;
    }
    if (replay)
        if (auto error = PrepareReplayStore(*context.store, *replay, dataDir)) {
            std::cerr << "chestguard: " << *error << "\n";
            return 1;
        }
    std::optional<ReplayFile> recording;
    if (!options.recordFile.empty()) {
        recording.emplace();
        recording->seed = context.Seed();
        recording->dt = options.dt;
        recording->hashEvery = options.hashEvery;
        recording->ads = options.ads;
        recording->offline = options.offline;
        recording->remote = options.remote;
        recording->adSettings = options.adSettings;
        recording->store = context.store->Entries();
    }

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
    std::optional<PointerRecorder> recorder;
    if (recording) {
        recorder.emplace(context, *recording);
        hashes.onChecksum = [&recording](int level, std::int64_t tick, std::uint64_t value) {
            recording->checksums.push_back({level, tick, value});
        };
    }
    std::optional<ReplayPlayer> player;
    if (replay) {
        player.emplace(context, std::cout, *replay);
        hashes.onChecksum = [&player](int level, std::int64_t tick, std::uint64_t value) {
            player->OnChecksum(level, tick, value);
        };
    }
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
    if (replay) maxFrames = replay->frames;

    std::int64_t framesRun = 0;
    for (std::int64_t i = 0; i < maxFrames && !context.app.QuitRequested(); ++i) {
        if (player) player->BeforeFrame(i);
        context.Step();
        framesRun = i + 1;
        if (recorder) recorder->Update(i);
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
    // An autoplay that did not play its levels within the frames it was given by default (an hour of
    // game time a level) or met a stuck level fails the run; one stopped by --frames or --seconds
    // was asked to stop.
    int status = 0;
    if (autoplay && !autoplay->Done()) {
        std::cout << "autoplay: stopped after " << autoplay->Played() << " of " << levelsToPlay << " levels"
                  << std::endl;
        if (autoplay->Stuck() || (!options.frames && !options.seconds)) status = 3;
    }
    if (recording) {
        recording->frames = framesRun;
        recording->endChecksum = hashes.Compute();
        std::string error;
        if (!recording->Write(options.recordFile, error)) {
            std::cerr << "chestguard: " << error << "\n";
            status = 1;
        }
    }
    if (player) {
        player->Finish(framesRun, hashes.Compute());
        if (player->Differs()) status = 4;
    }
    context.log.Info("headless run ended after {0} frames, {1:.2f} s of game time", context.time.FrameCount(),
                     context.time.Now());
    // A clean exit saves whatever is still pending.
    context.store->Save();
    context.services.Withdraw<Platform::Haptics>();
    return status;
}

} // namespace App
