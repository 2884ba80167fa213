#include "app/headless/Autoplay.h"

#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/weapons/StandRailsController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsManager.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace App {

namespace {

using CharactersLogic::CharactersBase;
using Weapons::WeaponsControl::WeaponController;
using Weapons::WeaponsControl::WeaponsManager;

// Seconds of game time the autoplay leaves between what a person would do one after another.
constexpr double SettleSeconds = 1.0;
constexpr double AfterOutcomeSeconds = 1.0;
// The victory screen's prize per star (lives left 1, 2, 3) until that screen exists.
constexpr float PrizeMultipliers[] = {1.0f, 1.5f, 2.0f};

std::string ItemName(const WeaponController& controller, const std::string& prefix) {
    auto it = controller.PrefixToNameDictionary.find(prefix);
    return it != controller.PrefixToNameDictionary.end() ? it->second : prefix;
}

std::int64_t FramesFor(const Engine::Context& c, double seconds) {
    return c.time.FrameCount() + static_cast<std::int64_t>(std::ceil(seconds / c.Settings().frameSeconds));
}

} // namespace

Autoplay::Autoplay(Engine::Context& context, std::ostream& out, std::int64_t levels)
    : context(context), out(out), levels(levels) {}

Autoplay::~Autoplay() = default;

int Autoplay::InternalLevel(const std::string& prefix) const {
    const int step = context.store->GetInt("weapon_" + prefix + "_local", 0);
    const int tier = context.store->GetInt("weapon_" + prefix + "_global", 1);
    return step + 3 * tier - 3;
}

void Autoplay::BeginLevel(CharactersBase& current) {
    roster = &current;
    outcome = 0;
    Engine::Handle<CharactersBase> h(&current);
    current.OnWin.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = 1;
    });
    current.OnLose.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = -1;
    });
    // The unlocked weapons that may be used, best upgrade level first (catalogue order on ties).
    choice.clear();
    used.clear();
    if (Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get()) {
        for (auto& w : progression->GetAllUnlockedWeapons())
            if (w && !progression->IsWeaponAfterlocked(w->prefix)) choice.push_back(w);
    }
    std::stable_sort(choice.begin(), choice.end(), [this](auto& a, auto& b) {
        return InternalLevel(a->prefix) > InternalLevel(b->prefix);
    });
    phase = Phase::Settling;
    waitUntilFrame = FramesFor(context, SettleSeconds);
}

Engine::GameObject* Autoplay::NextFreeStand() const {
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return nullptr;
    const bool tutorialDone = context.store->HasKey("Tutorial");
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size(); ++i) {
        WeaponsManager* stand = stands[i].Get();
        if (!stand || stand->isSetuped || !stand->GetGameObject().ActiveInHierarchy()) continue;
        if (!tutorialDone && i < controller->lockedForTutoral.size() && controller->lockedForTutoral[i])
            continue;
        if (!stand->GetGameObject().CompareTag("SelectableStand")) continue;
        return &stand->GetGameObject();
    }
    return nullptr;
}

bool Autoplay::SelectNext() {
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller || choice.empty()) return false;
    Engine::GameObject* standObject = NextFreeStand();
    Engine::Camera* camera = Engine::Camera::Main(context.world);
    WeaponsManager* stand = standObject ? standObject->GetComponent<WeaponsManager>() : nullptr;
    if (!stand || !camera) return false;
    // A person puts the blade on the stand that rides its rails across the path, and the shooters
    // on the fixed stands; only weapons the stand can carry are offered.
    bool onRails = false;
    for (auto* rails : context.world.FindObjectsOfType<Weapons::WeaponsControl::StandRailsController>())
        if (rails->weapon.Get() == stand) onRails = true;
    auto carried = [stand](const std::string& prefix) {
        for (const auto& element : stand->weapons)
            if (element.Name == prefix) return true;
        return false;
    };
    const Weapons::WeaponSettings* weapon = nullptr;
    auto pick = [&](auto&& wanted) {
        for (const auto& w : choice)
            if (!weapon && carried(w->prefix) && wanted(*w)) weapon = w.get();
    };
    if (onRails)
        pick([&](const Weapons::WeaponSettings& w) {
            return w.prefix == "knife" && !used.contains(w.prefix);
        });
    pick([&](const Weapons::WeaponSettings& w) { return w.prefix != "knife" && !used.contains(w.prefix); });
    pick([&](const Weapons::WeaponSettings& w) { return !used.contains(w.prefix); });
    pick([](const Weapons::WeaponSettings&) { return true; });
    if (!weapon) return false;
    used.insert(weapon->prefix);
    out << fmt::format("autoplay: {0} (level {1}) on {2}", weapon->prefix, InternalLevel(weapon->prefix) + 1,
                       standObject->Name())
        << std::endl;
    const std::string prefix = weapon->prefix;
    const int level = InternalLevel(prefix);
    // What the weapon bar does when its button is picked: the tapped stand calls back with its index.
    controller->OnSelect(
        [prefix](int standIndex, int upgradeLevel) {
            if (WeaponController* c = WeaponController::Instance.Get())
                c->SetupWeapon(standIndex, prefix, upgradeLevel, false);
        },
        level, ItemName(*controller, prefix));
    // The tap lands on the stand's collider, where a person would put a finger.
    Engine::Vector3 point = standObject->GetTransform().Position();
    if (auto* collider = standObject->GetComponent<Engine::Collider>()) point = collider->Bounds().center;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
    context.input.InjectTap({screen.x, screen.y});
    tappedStand = standObject;
    return true;
}

void Autoplay::Update() {
    if (Done()) return;
    CharactersBase* current = CharactersBase::Instance.Get();
    if (current && current != roster.Get() && current->IsStarted()) BeginLevel(*current);
    if (!roster) return;
    const std::int64_t frame = context.time.FrameCount();
    switch (phase) {
    case Phase::WaitingForLevel:
        return;
    case Phase::Settling:
        if (frame >= waitUntilFrame) phase = Phase::Placing;
        return;
    case Phase::Placing: {
        WeaponController* controller = WeaponController::Instance.Get();
        if (roster->start() || !controller || !controller->Enabled() || controller->GetWeaponCount() <= 0) {
            phase = Phase::Playing;
            startFrame = frame;
            return;
        }
        if (!SelectNext()) {
            out << "autoplay: no free stand or weapon to place; the level cannot start" << std::endl;
            phase = Phase::Playing;
            startFrame = frame;
            return;
        }
        phase = Phase::Tapping;
        waitUntilFrame = frame + 600; // a stand that never mounts ends the wait after 10 s
        return;
    }
    case Phase::Tapping: {
        Engine::GameObject* stand = tappedStand.Get();
        WeaponController* controller = WeaponController::Instance.Get();
        const bool mounted = !stand || !stand->CompareTag("SelectableStand");
        const bool busy = controller && controller->SomeWeaponIsSetuping;
        if ((mounted && !busy) || frame >= waitUntilFrame) {
            if (!mounted)
                out << "autoplay: the tap on " << (stand ? stand->Name() : "a stand") << " mounted nothing"
                    << std::endl;
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Playing:
        if (outcome != 0) Finish(outcome > 0);
        return;
    case Phase::Finishing:
        if (frame < waitUntilFrame) return;
        if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get()) {
            phase = Phase::WaitingForLevel;
            if (Done()) return;
            // After a win the victory screen's continue; after a loss the defeat screen's restart.
            // A level lost twice in a row is skipped, as the defeat screen's skip button does.
            if (outcome > 0 || lossesInARow >= 2) {
                // A skipped level counts as passed: the stored level moves on before the next loads.
                if (lossesInARow >= 2) {
                    out << "autoplay: skipping the level" << std::endl;
                    loader->LevelUp();
                }
                lossesInARow = 0;
                loader->LoadNext(false);
            } else if (loader->IsBonusLevel)
                loader->LoadSpecial(loader->LastSelectedSpecial());
            else
                loader->ResetSettings(true);
        }
        return;
    }
}

void Autoplay::Finish(bool won) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    CharactersBase* r = roster.Get();
    int killed = 0;
    for (auto& [id, handle] : r->Characters)
        if (auto* c = handle.Get(); c && c->lives <= 0.0f) ++killed;
    const int shown = loader ? loader->Level() + 1 : 0;
    const std::string scene = loader ? loader->GetActiveSceneName() : "";
    if (won) CollectVictory();
    lossesInARow = won ? 0 : lossesInARow + 1;
    ++played;
    out << fmt::format("level {0} ({1}): {2}, lives {3}, killed {4}, money {5}, frames {6}", shown, scene,
                       won ? "win" : "lose", r->Lives(), killed, loader ? loader->Money().MoneyAmount() : 0,
                       context.time.FrameCount() - startFrame)
        << std::endl;
    if (won) BuyUpgrades();
    context.store->Save();
    phase = Phase::Finishing;
    waitUntilFrame = FramesFor(context, AfterOutcomeSeconds);
    if (Done()) context.app.Quit();
}

void Autoplay::CollectVictory() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    CharactersBase* r = roster.Get();
    if (!loader || !r) return;
    const bool bonus = loader->IsBonusLevel;
    const auto level = loader->SelectedLevel();
    loader->LevelUp();
    // The prize: the level's base money times the stars' multiplier, lifted to a multiple of ten.
    const int stars = std::clamp(r->Lives(), 1, 3);
    const int raw = level ? static_cast<int>(level->baseMoney * PrizeMultipliers[stars - 1]) : 0;
    const int prize = (raw + 9) / 10 * 10;
    if (prize > 0) loader->Money().EarnMoney(prize, LevelsData::Money::MoneyEarnLevelPrize);
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!progression || progression->AllWeaponsUnlocked() || bonus) return;
    if (auto next = progression->GetLastLockedWeaponSettings())
        next->IncreaseWeaponUnlockProgress(*context.store);
}

void Autoplay::BuyUpgrades() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get();
    if (!loader || !progression) return;
    // One controller per unlocked weapon, as the weapon buttons hold them; the cheapest upgrade is
    // bought while the money lasts.
    Engine::GameObject* holder = context.CreateGameObject("AutoplayUpgrades");
    std::vector<Weapons::WeaponUpgradeController*> controllers;
    for (auto& w : progression->GetAllUnlockedWeapons()) {
        if (!w || progression->IsWeaponAfterlocked(w->prefix)) continue;
        auto* u = holder->AddComponent<Weapons::WeaponUpgradeController>();
        u->prefix = w->prefix;
        u->baseUpgradePrice = w->baseUpgradePrice;
        u->upgradeGainKoef = w->upgradeGainKoef;
        u->upgradeIcons.assign(7, std::string()); // the weapon buttons' pictures; none are shown here
        u->Setup();
        controllers.push_back(u);
    }
    for (;;) {
        Weapons::WeaponUpgradeController* best = nullptr;
        int bestPrice = 0;
        for (auto* u : controllers) {
            if (u->IsMaxLevel()) continue;
            const int price = u->GetUpgrade(false).Price;
            if (!best || price < bestPrice) best = u, bestPrice = price;
        }
        if (!best || bestPrice > loader->Money().MoneyAmount()) break;
        if (!loader->Money().SpentMoney(bestPrice, LevelsData::Money::MoneySpentBuyWeaponUpgrade)) break;
        best->GetUpgrade(true);
        out << fmt::format("autoplay: upgraded {0} to level {1} for {2}", best->prefix,
                           best->GetInternalLevel() + 1, bestPrice)
            << std::endl;
    }
    context.world.Destroy(holder);
}

} // namespace App
