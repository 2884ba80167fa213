/*
 * Brings up a playable game level in an Engine::Context and steps it one timed frame at a time.
 * The constructor goes through content, context, platform services, timing hooks, the start scene,
 * weapons and the start of the walk, and stops at the first stage that fails. After that, each
 * Step fills in the times of one frame, and the counting methods read the live roster and
 * navigation. Game singletons and cheat settings are process-wide, so they are reset both before
 * and after a scene.
 */
#include "support/LevelScene.h"

#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/common/GameTypes.h"
#include "game/debug/CheatPanelSettings.h"
#include "game/facades/ZorvikApp.h"
#include "game/facades/ZorvikBridge.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponsManager.h"
#include "platform/ads/ZorvikSdk.h"
#include "platform/haptics/Haptics.h"
#include "platform/sound/SoundEngine.h"
#include "support/FrameProbe.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using CharactersLogic::CharactersBase;
using Weapons::WeaponsControl::WeaponController;
using Weapons::WeaponsControl::WeaponsManager;
using Cheats = Base::CheatPanel::CheatPanelSettings;
namespace fs = std::filesystem;

// The largest crowd the game ships: the hard catalogue's tenth level (stored level index 9).
constexpr const char* LevelFile = "data/levels/hard/level_10.json";
constexpr const char* SceneFile = "scenes/levels/ducks.json";
constexpr int LevelIndex = 9;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Scales x and z of an [x, y, z] array and keeps the height: [2, 1, -3] by 1.5 becomes [3, 1,
// -4.5]. Anything that is not an array of at least three elements is left alone.
void ScalePlan(nlohmann::json& point, float s) {
    if (!point.is_array() || point.size() < 3) return;
    point[0] = point[0].get<double>() * s;
    point[2] = point[2].get<double>() * s;
}

// Scales the floor plan of a scene object and its children in x and z; cameras stay where they are.
void Widen(nlohmann::json& object, float s) {
    // Learnt from the components first, because it decides below whether the object's own position
    // is scaled. The children of a camera object are still widened.
    bool camera = false;
    if (object.contains("components"))
        for (auto& c : object["components"]) {
            const std::string type = c.value("type", "");
            if (type == "Camera") camera = true;
            if (!c.contains("fields")) continue;
            auto& f = c["fields"];
            if (type == "BoxCollider") {
                if (f.contains("size")) ScalePlan(f["size"], s);
                if (f.contains("center")) ScalePlan(f["center"], s);
            } else if (type == "Curve" && f.contains("points")) {
                for (auto& p : f["points"])
                    ScalePlan(p, s);
            } else if (type == "MeshRenderer" && f.contains("mesh") && f["mesh"].is_object() &&
                       f["mesh"].contains("vertices")) {
                for (auto& v : f["mesh"]["vertices"])
                    ScalePlan(v, s);
            }
        }
    if (!camera && object.contains("position")) ScalePlan(object["position"], s);
    if (object.contains("children"))
        for (auto& child : object["children"])
            Widen(child, s);
}

// Parses without exceptions, so a missing file and malformed JSON both end as a discarded document
// and an error text, with the file untouched. Otherwise the edited document replaces the file.
bool Rewrite(const fs::path& file, const std::function<void(nlohmann::json&)>& edit, std::string& error) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = "cannot parse " + file.string();
        return false;
    }
    edit(doc);
    std::ofstream(file) << doc.dump(1);
    return true;
}

} // namespace

// Returns the shipped directory when nothing is to change, otherwise an edited copy in the
// temporary directory. The name carries the parameters: 500 characters and a widening of 1.5 give
// "content-500-150". On failure the result is empty and error is set.
std::string LevelScene::ContentFor(int characters, float widen, std::string& error) {
    const std::string shipped = Engine::ContextSettings{}.contentDir;
    if (characters <= 0 && widen == 1.0f) return shipped;
    const fs::path dir = fs::temp_directory_path() / "chestguard-bench" /
                         ("content-" + std::to_string(characters) + "-" +
                          std::to_string(static_cast<int>(std::lround(widen * 100))));
    std::error_code ec;
    // An earlier copy has to go first: the recursive copy below has no overwrite option and
    // reports an error on files that already exist. It also keeps one call's edits from stacking
    // on another's.
    fs::remove_all(dir, ec);
    fs::create_directories(dir.parent_path(), ec);
    fs::copy(shipped, dir, fs::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy the content to " + dir.string() + ": " + ec.message();
        return "";
    }
    if (characters > 0 && !Rewrite(
                              dir / LevelFile,
                              [characters](nlohmann::json& level) {
                                  auto& units = level["fields"]["spawnUnits"];
                                  int total = 0;
                                  for (auto& u : units)
                                      total += u.value("Count", 0);
                                  // Without units there is nothing to scale, and the division
                                  // below would be by zero.
                                  if (total <= 0) return;
                                  int placed = 0;
                                  for (auto& u : units) {
                                      // Each share rounds down. Counts 10, 20 and 15 scaled to 100
                                      // become 22, 44 and 33, which make 99; the missing one goes
                                      // to the first unit after the loop, so the total is exact.
                                      const int n = u.value("Count", 0) * characters / total;
                                      u["Count"] = n;
                                      placed += n;
                                  }
                                  units[0]["Count"] = units[0]["Count"].get<int>() + characters - placed;
                              },
                              error))
        return "";
    if (widen != 1.0f && !Rewrite(
                             dir / SceneFile,
                             [widen](nlohmann::json& scene) {
                                 for (auto& o : scene["objects"])
                                     Widen(o, widen);
                             },
                             error))
        return "";
    return dir.string();
}

LevelScene::LevelScene(const LevelSceneOptions& options) {
    ZorvikBridge::ZorvikBridge::ResetForTests();
    // The cheats are static, so values from an earlier scene would carry over; the reset must come
    // before the settings below, not after them.
    Cheats::ResetAll();
    Cheats::WeaponsCount = 3;
    Cheats::DisableUIPopups = true;
    Cheats::EnableDoubleCrowdMode = options.doubleCrowd;

    Engine::ContextSettings settings;
    settings.seed = options.seed;
    settings.logLevel = Engine::LogLevel::Error;
    settings.contentDir = ContentFor(options.characters, options.widen, error);
    // Leaves context null, a state the destructor allows for.
    if (!error.empty()) return;
    context = std::make_unique<Engine::Context>(settings);
    context->log.KeepRecords(false);
    context->log.EnableConsole(true);
    Base::RegisterGameTypes(context->types);
    // Stored before any scene loads, so code that reads the progress during start-up finds this
    // level.
    context->store->SetInt("GameLevel", LevelIndex);
    context->store->SetInt("Tutorial", 1);

    Platform::ZorvikSdkSettings sdkSettings;
    sdkSettings.remoteConfig.Harder = 1;
    sdk = std::make_unique<Platform::ZorvikSdk>(*context, sdkSettings);
    sound = std::make_unique<Platform::SoundEngine>(*context);
    haptics = std::make_unique<Platform::Haptics>();
    // Registered as a raw pointer while this object keeps ownership, so the destructor withdraws
    // it before the haptics are destroyed.
    context->services.Provide(haptics.get());
    if (auto e = ZorvikBridge::ZorvikApp::init(*context)) {
        Fail("the SDK did not start: " + *e);
        return;
    }

    // Measures from the mark FrameProbe sets at the end of the fixed-update pass. It adds up
    // because a frame may hold several fixed steps, while the hook below assigns. Whatever either
    // collects before the first Step is discarded, since Step zeroes both.
    context->AddSystem(Engine::FramePhase::FixedStep,
                       [this] { physics += Seconds(Clock::now() - fixedPassEnd); });
    context->AddSystem(Engine::FramePhase::AfterUpdate,
                       [this] { navigation = Seconds(Clock::now() - updatePassEnd); });

    Engine::SceneHandle start =
        context->assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
    if (start.Status() == Engine::LoadStatus::Failed) {
        Fail("the start scene: " + start.Error());
        return;
    }
    if (!StepUntil(3000, "the level to load", &LevelScene::LevelUp)) return;
    context->RunFrames(60); // the stands show themselves half a second in
    MountWeapons(options);
    // MountWeapons returns nothing and reports trouble through Fail, so Ready is checked before
    // waiting. Once Mounted holds, the controller instance is known to exist for the call below.
    if (!Ready() || !StepUntil(1200, "the weapons to mount", &LevelScene::Mounted)) return;
    WeaponController::Instance->StartGame();
    if (!StepUntil(600, "the crowd to walk", &LevelScene::Running)) return;
}

// The context goes while the sound, SDK and haptics objects still exist, so anything torn down
// with it can still reach them. The static state is reset last, when no game code of this scene is
// left to read it.
LevelScene::~LevelScene() {
    if (context) {
        context->services.Withdraw<Platform::Haptics>();
        context.reset();
    }
    sound.reset();
    sdk.reset();
    Cheats::ResetAll();
    ZorvikBridge::ZorvikBridge::ResetForTests();
}

// Runs frames until the given member test holds or the limit is reached. On the limit it records a
// message such as "gave up waiting for the level to load after 3000 frames", and the constructor
// stops there.
bool LevelScene::StepUntil(int maxFrames, const char* what, bool (LevelScene::*done)() const) {
    if (context->UpdateUntil(maxFrames, [&] { return (this->*done)(); })) return true;
    Fail(std::string("gave up waiting for ") + what + " after " + std::to_string(maxFrames) + " frames");
    return false;
}

bool LevelScene::LevelUp() const {
    const CharactersBase* roster = CharactersBase::Instance.Get();
    const WeaponController* controller = WeaponController::Instance.Get();
    return roster && roster->IsStarted() && controller && controller->IsStarted();
}

// Gives each stand the first wanted weapon that it carries and no earlier stand took. The order of
// the names matters: if stand 0 carries A and B and stand 1 only B, then "A, B" fills both, but
// "B, A" puts B on stand 0 and leaves stand 1 empty.
void LevelScene::MountWeapons(const LevelSceneOptions& options) {
    WeaponController* controller = WeaponController::Instance.Get();
    std::set<std::string> used;
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size(); ++i) {
        WeaponsManager* stand = stands[i].Get();
        if (!stand) continue;
        for (const std::string& name : options.weapons) {
            if (used.contains(name)) continue;
            bool carried = false;
            for (const auto& element : stand->weapons)
                carried = carried || element.Name == name;
            if (!carried) continue;
            used.insert(name);
            // The index is the position in GetManagers, with empty entries counted, so skipping
            // one does not shift the stands after it.
            controller->SetupWeapon(static_cast<int>(i), name, options.upgradeLevel, false);
            break;
        }
    }
    if (used.size() < 3) Fail("only " + std::to_string(used.size()) + " weapons could be mounted");
}

// Uses the same minimum of three as MountWeapons. If the two differed, the constructor could wait
// out its whole frame limit for a stand that was never given a weapon.
bool LevelScene::Mounted() const {
    const WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return false;
    int mounted = 0;
    for (const auto& stand : controller->GetManagers())
        if (stand && stand->isSetuped) ++mounted;
    return mounted >= 3;
}

bool LevelScene::Running() const {
    const CharactersBase* roster = CharactersBase::Instance.Get();
    return roster && roster->start();
}

void LevelScene::Step() {
    // The probe is made anew for each frame because objects created during the last one would come
    // after it, and their updates would then be counted as physics or navigation time.
    if (probe) context->Destroy(probe);
    probe = context->CreateGameObject("FrameProbe");
    auto* marks = probe->AddComponent<FrameProbe>();
    marks->fixedPassEnd = &fixedPassEnd;
    marks->updatePassEnd = &updatePassEnd;
    physics = navigation = 0;
    const Clock::time_point t0 = Clock::now();
    // Both marks start at the frame's beginning, so a pass that never reaches the probe leaves no
    // stale time from an earlier frame. Creating the probe falls before t0 and is not part of the
    // frame time.
    fixedPassEnd = updatePassEnd = t0;
    context->Step();
    frame = Seconds(Clock::now() - t0);
}

int LevelScene::Characters() const {
    const CharactersBase* roster = CharactersBase::Instance.Get();
    return roster ? static_cast<int>(roster->Characters.size()) : 0;
}

// A roster entry can outlast its character, so a handle that yields null is skipped, as is a
// character without lives left. The result is therefore at most Characters().
int LevelScene::Alive() const {
    const CharactersBase* roster = CharactersBase::Instance.Get();
    if (!roster) return 0;
    int alive = 0;
    for (const auto& [id, handle] : roster->Characters)
        if (const auto* c = handle.Get(); c && c->lives > 0.0f) ++alive;
    return alive;
}

// Needs the context, unlike the two counts above, so it must not be called on a scene whose
// content could not be prepared.
int LevelScene::Agents() const {
    return context->navigation.AgentCount();
}
