/*
 * Plays levels unattended by injecting pointer events where a person would tap or swipe. Update is
 * the driver and does one small thing per call: it sends the next event of a queued gesture, or
 * adopts a newly started roster, handles an outcome and advances the current phase. The usual path
 * settles, buys upgrades, then alternates between selecting a weapon and tapping a stand until
 * nothing is left to place, and waits for the win or loss. The Tap and Drag helpers just fill the
 * shared gesture queue, so a phase sees their effect on later calls. Waits are kept as an absolute
 * frame number in waitUntilFrame, which each waiting phase sets anew.
 */
#include "app/headless/Autoplay.h"

#include "app/headless/VictoryStandIn.h"
#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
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
// Pause between Finish and the next step, which is loading the following level or looking for the
// defeat screen's button.
constexpr double AfterOutcomeSeconds = 1.0;

// The centre of an interface element on screen (an overlay canvas's world space is screen pixels).
Engine::Vector2 ScreenCentre(Engine::GameObject& element) {
    if (auto* rect = element.GetComponent<Engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are taken as the ends of a diagonal, so their midpoint is the centre
        // wherever the pivot lies.
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Without a RectTransform the object's own position has to do.
    const Engine::Vector3 p = element.GetTransform().Position();
    return {p.x, p.y};
}

// Returns the frame number at which the wait is over, not a number of frames. Part frames round
// up: at frame 100 with 0.3 s per frame, a wait of 1 s is 3.33 frames, so the result is 104.
std::int64_t FramesFor(const Engine::Context& c, double seconds) {
    return c.time.FrameCount() + static_cast<std::int64_t>(std::ceil(seconds / c.Settings().frameSeconds));
}

} // namespace

Autoplay::Autoplay(Engine::Context& context, std::ostream& out, std::int64_t levels)
    : context(context), out(out), levels(levels) {}

Autoplay::~Autoplay() = default;

// Folds the two stored counters into one zero-based level in which a tier is worth three steps.
// The defaults, step 0 and tier 1, give 0; step 2 of tier 2 gives 2 + 6 - 3 = 5. Log lines add 1
// to it.
int Autoplay::InternalLevel(const std::string& prefix) const {
    const int step = context.store->GetInt("weapon_" + prefix + "_local", 0);
    const int tier = context.store->GetInt("weapon_" + prefix + "_global", 1);
    return step + 3 * tier - 3;
}

// Adopts a roster as the level being played and resets what belongs to one level. The count of
// losses in a row and the count of levels played are left alone, because they span levels.
void Autoplay::BeginLevel(CharactersBase& current) {
    roster = &current;
    outcome = 0;
    Engine::Handle<CharactersBase> h(&current);
    // The handle is compared with the current roster so that an event from an earlier roster
    // cannot decide this level, and the test for 0 lets the first outcome stand if both events
    // fire.
    current.OnWin.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = 1;
    });
    current.OnLose.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = -1;
    });
    // The unlocked weapons that may be used, best upgrade level first (catalogue order on ties).
    choice.clear();
    // Prefixes already tried in this level; TapNextWeapon passes over them.
    used.clear();
    // With no progression the choice stays empty, and Placing then finds no weapon and gives up.
    if (Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get()) {
        for (auto& w : progression->GetAllUnlockedWeapons())
            if (w && !progression->IsWeaponAfterlocked(w->prefix)) choice.push_back(w);
    }
    std::stable_sort(choice.begin(), choice.end(), [this](auto& a, auto& b) {
        return InternalLevel(a->prefix) > InternalLevel(b->prefix);
    });
    picked.clear();
    upgrading.Reset();
    gesture.clear();
    gestureStep = 0;
    phase = Phase::Settling;
    waitUntilFrame = FramesFor(context, SettleSeconds);
}

// Returns the first stand, in the controller's order, that can take a weapon now, or null. The
// object is returned rather than the manager because TapStand needs its position, collider and
// tag.
Engine::GameObject* Autoplay::NextFreeStand() const {
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return nullptr;
    // The presence of the key is what counts; its value is not read.
    const bool tutorialDone = context.store->HasKey("Tutorial");
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size(); ++i) {
        WeaponsManager* stand = stands[i].Get();
        if (!stand || stand->isSetuped || !stand->GetGameObject().ActiveInHierarchy()) continue;
        // The flags run parallel to the stands by index. A list shorter than the stands locks none
        // of those beyond its end.
        if (!tutorialDone && i < controller->lockedForTutoral.size() && controller->lockedForTutoral[i])
            continue;
        // The Tapping phase watches the same tag: once a stand loses it, the weapon counts as
        // mounted.
        if (!stand->GetGameObject().CompareTag("SelectableStand")) continue;
        return &stand->GetGameObject();
    }
    return nullptr;
}

// --- pointer gestures

void Autoplay::Tap(float x, float y) {
    // Press and release are separate steps, so they go out on two successive updates. Calling this
    // replaces any gesture still queued.
    gesture = {{PointerStep::Kind::Down, x, y}, {PointerStep::Kind::Up, x, y}};
    gestureStep = 0;
}

void Autoplay::Tap(Engine::GameObject& element) {
    const Engine::Vector2 at = ScreenCentre(element);
    Tap(at.x, at.y);
}

void Autoplay::Drag(float fromX, float toX, float y) {
    // A finger pressed, moved across in eight frames and lifted, as a swipe across the bar.
    gesture.clear();
    gesture.push_back({PointerStep::Kind::Down, fromX, y});
    constexpr int Moves = 8;
    // Starts at 1 because the press already covers the start point, and step 8 lands on toX, where
    // the finger lifts. From 800 to 200 the moves go to 725, 650 and so on down to 200, ten events
    // in all with press and release.
    for (int i = 1; i <= Moves; ++i)
        gesture.push_back(
            {PointerStep::Kind::Move, fromX + (toX - fromX) * static_cast<float>(i) / Moves, y});
    gesture.push_back({PointerStep::Kind::Up, toX, y});
    gestureStep = 0;
}

// True means a swipe was queued and the caller must try again later, since one swipe may not be
// enough to reach the button. False means either that the button is in view or that the bar cannot
// be swiped now; callers go on to the tap in both cases.
bool Autoplay::BringIntoView(UI::WeaponButton& button) {
    UI::UIController* hud = UI::UIController::Instance.Get();
    UI::UIPageSwiper* pager = hud ? hud->pageSwiper.Get() : nullptr;
    const float width = static_cast<float>(context.app.ScreenWidth());
    const Engine::Vector2 at = ScreenCentre(button.GetGameObject());
    // Only the horizontal centre is tested, so a button partly over the edge still counts as
    // visible.
    if (at.x >= 0.0f && at.x <= width) return false;
    if (!pager || pager->Locked()) return false;
    // Dragged left (finger from right to left) the next page comes in.
    const float y = ScreenCentre(pager->GetGameObject()).y;
    if (at.x > width)
        Drag(width * 0.8f, width * 0.2f, y);
    else
        Drag(width * 0.2f, width * 0.8f, y);
    return true;
}

// Polled from the Settling phase. It is more than a query: when the swipe hint is in the way it
// queues the swipe that dismisses it and reports false, so the check runs again after the gesture.
bool Autoplay::InterfaceReady() {
    UI::UIController* hud = UI::UIController::Instance.Get();
    if (!hud || hud->GetWeaponButtons().empty()) return false;
    UI::UIPageSwiper* pager = hud->pageSwiper.Get();
    UI::WeaponSelectWindow* window = hud->weaponSelectWindow.Get();
    if (!pager || !window) return false;
    // Button positions are still changing while the pager moves, and a tap aimed now could miss.
    if (pager->IsMoving()) return false;
    // The swipe hint blocks the bar until its first swipe, as it tells the player.
    if (pager->Blocked() && !pager->IsHidden() && pager->GetGameObject().ActiveInHierarchy() &&
        pager->Owner && pager->Owner->CurrentIndex() >= 0 &&
        pager->Owner->WindowAt(pager->Owner->CurrentIndex()) == pager) {
        if (pager->Locked()) return false;
        const float width = static_cast<float>(context.app.ScreenWidth());
        Drag(width * 0.8f, width * 0.2f, ScreenCentre(pager->GetGameObject()).y);
        return false;
    }
    if (pager->Blocked()) return false; // the panel is still sliding in
    Engine::GameObject* panel = window->weaponsPanelDomain.Get();
    Engine::Transform* target = window->targetPosition.Get();
    if (!panel || !target || !panel->ActiveInHierarchy()) return false;
    // The panel counts as arrived within half a unit of its target, so exact equality is not
    // needed.
    return (panel->GetTransform().Position() - target->Position()).Magnitude() < 0.5f;
}

// True means a gesture was queued. Update tells a tap from a swipe by whether upgrading is set, so
// upgrading must be empty on entry. False ends the upgrading for this level.
bool Autoplay::TapNextUpgrade() {
    UI::UIController* hud = UI::UIController::Instance.Get();
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!hud || !loader) return false;
    // The cheapest upgrade first (bar order on ties), while the money lasts.
    UI::WeaponButton* best = nullptr;
    for (const auto& h : hud->GetWeaponButtons()) {
        UI::WeaponButton* b = h.Get();
        if (!b || b->Locked() || b->Equipped() || b->Selected() || b->IsMaxLevel()) continue;
        Engine::Button* up = b->upgradeButton.Get();
        if (!up || !up->GetGameObject().ActiveInHierarchy()) continue;
        // The strict comparison keeps the earlier button on equal cost: of 30, 20, 20 the second
        // is chosen.
        if (!best || b->cost < best->cost) best = b;
    }
    // If the cheapest is out of reach, so are the others. A cost equal to the money still goes
    // through.
    if (!best || best->cost > loader->Money().MoneyAmount()) return false;
    if (BringIntoView(*best)) return true;
    Engine::Button* up = best->upgradeButton.Get();
    if (!up->IsInteractable()) return false;
    upgrading = best;
    // The Upgraded phase recognises a purchase by the money falling below this amount, so it is
    // noted before the tap is queued.
    moneyBefore = loader->Money().MoneyAmount();
    Tap(up->GetGameObject());
    return true;
}

// Chooses a weapon for the next free stand and queues a tap on its button, or a swipe towards it.
// Both return true, but picked is filled just for the tap. False makes Update stop placing.
bool Autoplay::TapNextWeapon() {
    WeaponController* controller = WeaponController::Instance.Get();
    UI::UIController* hud = UI::UIController::Instance.Get();
    if (!controller || !hud) return false;
    Engine::GameObject* standObject = NextFreeStand();
    WeaponsManager* stand = standObject ? standObject->GetComponent<WeaponsManager>() : nullptr;
    if (!stand) return false;
    // A person puts the blade on the stand that rides its rails across the path, and the shooters
    // on the fixed stands; only weapons the stand can carry, with a button that takes taps.
    bool onRails = false;
    for (auto* rails : context.world.FindObjectsOfType<Weapons::WeaponsControl::StandRailsController>())
        if (rails->weapon.Get() == stand) onRails = true;
    // A weapon qualifies when the stand lists it and its button exists, is unlocked and is not
    // equipped yet.
    auto usable = [&](const std::string& prefix) {
        bool carried = false;
        for (const auto& element : stand->weapons)
            if (element.Name == prefix) carried = true;
        UI::WeaponButton* b = hud->GetWeaponButtonByPrefix(prefix);
        return carried && b && !b->Locked() && !b->Equipped();
    };
    const Weapons::WeaponSettings* weapon = nullptr;
    // The first match sticks, so later calls change nothing once a weapon is found. The order of
    // the calls below is the order of preference, and within one call the higher upgrade level
    // wins.
    auto pick = [&](auto&& wanted) {
        for (const auto& w : choice)
            if (!weapon && usable(w->prefix) && wanted(*w)) weapon = w.get();
    };
    if (onRails) {
        pick([&](const Weapons::WeaponSettings& w) {
            return w.prefix == "knife" && !used.contains(w.prefix);
        });
    }
    pick([&](const Weapons::WeaponSettings& w) { return w.prefix != "knife" && !used.contains(w.prefix); });
    // Last resort: whatever is unused, which lets the knife go on a fixed stand when no shooter
    // fits. With an unused knife and one shooter that both fit, a fixed stand gets the shooter
    // even if the knife has the higher level.
    pick([&](const Weapons::WeaponSettings& w) { return !used.contains(w.prefix); });
    if (!weapon) return false;
    // Needs no null check, as usable has already found this button.
    UI::WeaponButton* button = hud->GetWeaponButtonByPrefix(weapon->prefix);
    if (BringIntoView(*button)) return true;
    Engine::Button* main = button->mainButton.Get();
    if (!main || !main->IsInteractable()) return false;
    picked = weapon->prefix;
    pickedLevel = InternalLevel(picked);
    tappedStand = standObject;
    Tap(main->GetGameObject());
    return true;
}

// Second half of a placement, run once the weapon's button shows as selected. Without a stand or a
// main camera it queues nothing and does not mark the weapon as used; Update moves to Tapping
// regardless of the result.
bool Autoplay::TapStand() {
    Engine::GameObject* standObject = tappedStand.Get();
    Engine::Camera* camera = Engine::Camera::Main(context.world);
    if (!standObject || !camera) return false;
    // Marked at the tap rather than at the mounting, so a weapon whose tap has no effect is not
    // tried again in this level.
    used.insert(picked);
    out << fmt::format("autoplay: {0} (level {1}) on {2}", picked, pickedLevel + 1, standObject->Name())
        << std::endl;
    // The tap lands on the stand's collider, where a person would put a finger.
    Engine::Vector3 point = standObject->GetTransform().Position();
    if (auto* collider = standObject->GetComponent<Engine::Collider>()) point = collider->Bounds().center;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
    Tap(screen.x, screen.y);
    return true;
}

// Advances the play by one step and is meant to run once per frame. The order matters: gestures
// finish before any decision is made, a new roster is adopted before its outcome is read, and an
// outcome takes precedence over the phase.
void Autoplay::Update() {
    if (Done()) return;
    // A gesture under way: one pointer event a frame.
    if (gestureStep < gesture.size()) {
        const PointerStep& step = gesture[gestureStep++];
        const Engine::Vector2 at{step.x, step.y};
        switch (step.kind) {
        case PointerStep::Kind::Down:
            context.input.InjectPointerDown(at);
            break;
        case PointerStep::Kind::Move:
            context.input.InjectPointerMove(at);
            break;
        case PointerStep::Kind::Up:
            context.input.InjectPointerUp(at);
            break;
        }
        // Phases stay untouched until the whole gesture is out, so none of them judges a
        // half-finished tap.
        return;
    }
    CharactersBase* current = CharactersBase::Instance.Get();
    if (current && current != roster.Get() && current->IsStarted()) BeginLevel(*current);
    // The code below, Finish included, uses the roster without checking it again.
    if (!roster) return;
    const std::int64_t frame = context.time.FrameCount();
    WeaponController* controller = WeaponController::Instance.Get();
    // The way out of Playing when a level ends, and it also cuts short a level decided during
    // setup. The three phases left out come after Finish, which must not run twice for one
    // outcome.
    if (outcome != 0 && phase != Phase::Finishing && phase != Phase::Defeated &&
        phase != Phase::WaitingForLevel) {
        // The level ended before play was reached, so startFrame still belongs to an earlier
        // level; setting it here makes the reported frame count 0.
        if (phase != Phase::Playing) startFrame = frame;
        Finish(outcome > 0);
        return;
    }
    switch (phase) {
    case Phase::WaitingForLevel:
        return;
    case Phase::Settling:
        if (frame >= waitUntilFrame && InterfaceReady()) phase = Phase::Upgrading;
        return;
    case Phase::Upgrading:
        // After a mere swipe the phase stays as it is, and the next call after the gesture looks
        // for the button again.
        if (!TapNextUpgrade())
            phase = Phase::Placing;
        else if (upgrading) {
            phase = Phase::Upgraded;
            waitUntilFrame = frame + 300; // an upgrade that never happens ends the wait after 5 s
        }
        return;
    case Phase::Upgraded: {
        UI::WeaponButton* b = upgrading.Get();
        LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        // False without a loader, which is why the branch that reports the purchase can use the
        // loader directly.
        const bool paid = loader && loader->Money().MoneyAmount() < moneyBefore;
        Engine::Button* up = b ? b->upgradeButton.Get() : nullptr;
        // The upgrade animation ends when the button takes taps again.
        const bool settled = !up || up->Enabled() || !up->GetGameObject().ActiveInHierarchy();
        if (paid && settled) {
            out << fmt::format(
                       "autoplay: upgraded {0} to level {1} for {2}", b ? b->GetPrefix() : std::string("?"),
                       b ? InternalLevel(b->GetPrefix()) + 1 : 0, moneyBefore - loader->Money().MoneyAmount())
                << std::endl;
            upgrading.Reset();
            phase = Phase::Upgrading;
        } else if (frame >= waitUntilFrame) {
            out << "autoplay: the tap on an upgrade button bought nothing" << std::endl;
            upgrading.Reset();
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Placing: {
        // Placing is over when the roster has started, the controller is missing or disabled, or
        // its weapon count is down to zero.
        if (roster->start() || !controller || !controller->Enabled() || controller->GetWeaponCount() <= 0) {
            phase = Phase::Playing;
            startFrame = frame;
            return;
        }
        if (controller->SomeWeaponIsSetuping) return;
        // Cleared so that a filled picked afterwards means a weapon button was tapped and not just
        // a swipe made.
        picked.clear();
        if (!TapNextWeapon()) {
            out << "autoplay: no free stand or weapon to place; the level cannot start" << std::endl;
            phase = Phase::Playing;
            startFrame = frame;
            return;
        }
        if (!picked.empty()) {
            phase = Phase::Selected;
            waitUntilFrame = frame + 120;
        }
        return;
    }
    case Phase::Selected: {
        UI::UIController* hud = UI::UIController::Instance.Get();
        UI::WeaponButton* b = hud ? hud->GetWeaponButtonByPrefix(picked) : nullptr;
        if (b && b->Selected()) {
            TapStand();
            phase = Phase::Tapping;
            waitUntilFrame = frame + 600; // a stand that never mounts ends the wait after 10 s
        } else if (frame >= waitUntilFrame) {
            out << "autoplay: the tap on the " << picked << " button selected nothing" << std::endl;
            // Without this the next round of Placing would choose the same weapon again and could
            // repeat the failed tap without end.
            used.insert(picked);
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Tapping: {
        Engine::GameObject* stand = tappedStand.Get();
        const bool mounted = !stand || !stand->CompareTag("SelectableStand");
        const bool busy = controller && controller->SomeWeaponIsSetuping;
        // The time limit applies even while a weapon is still being set up; the message appears
        // only if the stand kept its tag.
        if ((mounted && !busy) || frame >= waitUntilFrame) {
            if (!mounted)
                out << "autoplay: the tap on " << (stand ? stand->Name() : "a stand") << " mounted nothing"
                    << std::endl;
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Playing:
        return;
    case Phase::Finishing: {
        if (frame < waitUntilFrame) return;
        LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        if (!loader) return;
        if (outcome > 0) {
            // The victory screen's continue, until that screen exists.
            phase = Phase::WaitingForLevel;
            if (!Done()) loader->LoadNext(false);
            return;
        }
        phase = Phase::Defeated;
        // Time allowed for the defeat screen to show its button, counted from here.
        waitUntilFrame = frame + 600;
        return;
    }
    case Phase::Defeated: {
        UI::UIController* hud = UI::UIController::Instance.Get();
        LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        if (!hud || !loader) return;
        // A level lost twice in a row is skipped with the defeat screen's skip button; the level
        // goes up first, as the skip's own flow will do once it exists.
        const bool skip = lossesInARow >= 2;
        // Finish has already counted the present loss, so the first defeat leads to restart and
        // the second in a row to skip.
        Engine::Image* image = skip ? hud->skipButton.Get() : hud->restartButton.Get();
        Engine::Button* b = image ? image->GetComponent<Engine::Button>() : nullptr;
        // The scale test holds the tap back until the button has grown to nearly full size.
        const bool shown = b && image->GetGameObject().ActiveInHierarchy() && b->IsInteractable() &&
                           image->GetTransform().LocalScale().x >= 0.99f;
        if (!shown) {
            if (frame >= waitUntilFrame) {
                out << "autoplay: the defeat screen has no " << (skip ? "skip" : "restart") << " button"
                    << std::endl;
                // Gives up without a tap; from here only a newly started roster sets things going
                // again.
                phase = Phase::WaitingForLevel;
            }
            return;
        }
        if (skip) {
            out << "autoplay: skipping the level" << std::endl;
            loader->LevelUp();
            // The next level gets its own two attempts before it is skipped.
            lossesInARow = 0;
        }
        Tap(image->GetGameObject());
        phase = Phase::WaitingForLevel;
        return;
    }
    }
}

// Closes the level with one result line, saves the store and starts the pause before the next
// step. Update calls it once per outcome, with a live roster.
void Autoplay::Finish(bool won) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    CharactersBase* r = roster.Get();
    int killed = 0;
    // Characters whose handle is empty are not counted, so the number covers those still present
    // with no lives left.
    for (auto& [id, handle] : r->Characters)
        if (auto* c = handle.Get(); c && c->lives <= 0.0f) ++killed;
    const int shown = loader ? loader->Level() + 1 : 0;
    const std::string scene = loader ? loader->GetActiveSceneName() : "";
    // Runs before the money is read for the result line and before the save, so both reflect
    // whatever it changes.
    if (won) CollectVictoryStandIn(context);
    lossesInARow = won ? 0 : lossesInARow + 1;
    ++played;
    out << fmt::format("level {0} ({1}): {2}, lives {3}, killed {4}, money {5}, frames {6}", shown, scene,
                       won ? "win" : "lose", r->Lives(), killed, loader ? loader->Money().MoneyAmount() : 0,
                       context.time.FrameCount() - startFrame)
        << std::endl;
    // Saved before the possible quit below, so the last level's progress is written too.
    context.store->Save();
    phase = Phase::Finishing;
    waitUntilFrame = FramesFor(context, AfterOutcomeSeconds);
    if (Done()) context.app.Quit();
}

} // namespace App
