/*
 * Drives levels unattended by turning game state into injected pointer events, one decision at a
 * time. Update is called once a frame: it first plays out a queued gesture, then looks for a new
 * level, a timeout, popups, the shop, an outcome, widgets and tutorials, and then runs the current
 * phase. Phases go from settling through upgrading and placing weapons to the fight, then to the
 * victory or defeat screen. Decisions reach the game by filling the gesture queue, which the
 * helper players share through tap callbacks. Waits are absolute frame numbers held in
 * waitUntilFrame, so a phase that sets out to wait must set it on entry.
 */
#include "app/headless/Autoplay.h"

#include "app/headless/ShopPlayer.h"
#include "app/headless/PopupPlayer.h"
#include "app/headless/TutorialPlayer.h"
#include "engine/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillPanel.h"
#include "game/startup/Level.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/PregameWindowManager.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPageSwiper.h"
#include "game/ui/WeaponButton.h"
#include "game/ui/WeaponSelectWindow.h"
#include "game/ui/victory/NextBiomButton.h"
#include "game/ui/victory/SpinController.h"
#include "game/ui/victory/VictoryController.h"
#include "game/weapons/StandRailsController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSettings.h"
#include "game/weapons/WeaponUpgradeController.h"
#include "game/weapons/WeaponsManager.h"
#include "game/weapons/WeaponsProgression.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <ostream>

namespace App {

namespace {

using CharactersLogic::CharactersBase;
using Weapons::WeaponsControl::WeaponController;
using Weapons::WeaponsControl::WeaponsManager;

// Seconds of game time the autoplay leaves between what a person would do one after another.
constexpr double SettleSeconds = 1.0;
constexpr double AfterOutcomeSeconds = 1.0;

// A button a person can tap now: shown (active, popped in) and taking taps.
bool Offered(Engine::GameObject* go, float minScale = 0.99f) {
    // The x scale stands for the whole pop-in, so a button still growing at 0.5 is refused at the
    // default limit.
    if (!go || !go->ActiveInHierarchy() || go->GetTransform().LocalScale().x < minScale) return false;
    // An object without a Button component still counts as offered; one whose Button refuses taps
    // does not.
    if (auto* tweens = go->GetComponent<Engine::Button>(); tweens && !tweens->IsInteractable()) return false;
    return true;
}

// A rewarded button offered with an ad ready (it unlocks when one is).
bool AdOffered(const UI::RewardedButton* b) {
    return b && Offered(&b->GetGameObject()) && b->IsActive() && !b->IsLocked();
}

// The centre of an interface element on screen (an overlay canvas's world space is screen pixels).
Engine::Vector2 ScreenCentre(Engine::GameObject& element) {
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the pivot
    // sits: (100, 20) and (300, 80) give (200, 50). Without a rect the transform's own position
    // has to do.
    if (auto* rect = element.GetComponent<Engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    const Engine::Vector3 p = element.GetTransform().Position();
    return {p.x, p.y};
}

// Gives an absolute frame number to compare with FrameCount, not a duration. Part frames round up:
// at frame 1000 with 0.03 s a frame, one second takes 34 frames and gives 1034.
std::int64_t FramesFor(const Engine::Context& c, double seconds) {
    return c.time.FrameCount() + static_cast<std::int64_t>(std::ceil(seconds / c.Settings().frameSeconds));
}

} // namespace

// The three players tap through these callbacks, so their taps enter the same gesture queue as the
// ones made here. The callbacks hold this, so they are valid only while the object lives at this
// address.
Autoplay::Autoplay(Engine::Context& context, std::ostream& out, std::int64_t levels, std::uint64_t seed)
    : context(context), out(out), levels(levels), seed(seed),
      shopPlayer(std::make_unique<ShopPlayer>(context, [this](Engine::GameObject& element) { Tap(element); })),
      popups(std::make_unique<PopupPlayer>(context, [this](Engine::GameObject& element) { Tap(element); })),
      tutorialPlayer(std::make_unique<TutorialPlayer>(context, [this](float x, float y) { Tap(x, y); })) {}

// Defined here because the header only forward-declares the player classes, and unique_ptr needs
// their full types to delete them.
Autoplay::~Autoplay() = default;

// Flattens tier and step into one number, three steps to a tier, so weapons can be compared: tier
// 1 step 0 gives 0, tier 2 step 1 gives 4. Printed lines add 1 to it.
int Autoplay::InternalLevel(const std::string& prefix) const {
    const int step = Weapons::WeaponUpgradeController::StoredStep(*context.store, prefix);
    const int tier = Weapons::WeaponUpgradeController::StoredTier(*context.store, prefix);
    return step + 3 * tier - 3;
}

// Runs when Update sees a started roster other than the one held, and resets what belongs to a
// single level. The count of played levels and the losses in a row carry over.
void Autoplay::BeginLevel(CharactersBase& current) {
    // The won level was left: its line goes out before the next level begins.
    if (phase == Phase::Leaving) {
        // Printing raises the played count, so the check after it can end the run here, before the
        // new level is taken on.
        PrintLevelLine();
        if (Done()) return;
    }
    // The listeners below compare against this handle, so it has to point at the new roster before
    // one of them can fire.
    roster = &current;
    outcome = 0;
    levelBeganFrame = context.time.FrameCount();
    Engine::Handle<CharactersBase> h(&current);
    // The listeners only note the result, and Update acts on it later. The first result of a level
    // stands, and one from a roster that is no longer the current one is ignored.
    current.OnWin.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = 1;
    });
    current.OnLose.AddListener(&current, [this, h] {
        if (h.Get() == roster.Get() && outcome == 0) outcome = -1;
    });
    // The unlocked weapons that may be used, best upgrade level first, the newest unlocked first on
    // ties (a player tries a new weapon once it is as strong as the old ones).
    choice.clear();
    used.clear();
    if (Weapons::WeaponsProgression* progression = Weapons::WeaponsProgression::Instance.Get()) {
        for (auto& w : progression->GetAllUnlockedWeapons())
            if (w && !progression->IsWeaponAfterlocked(w->prefix)) choice.push_back(w);
    }
    // The sort must be stable to keep the reversed order among equals. Unlocked A (2), B (4), C
    // (2) reverses to C, B, A and sorts to B, C, A.
    std::reverse(choice.begin(), choice.end());
    std::stable_sort(choice.begin(), choice.end(), [this](auto& a, auto& b) {
        return InternalLevel(a->prefix) > InternalLevel(b->prefix);
    });
    picked.clear();
    upgrading.Reset();
    gesture.clear();
    gestureStep = 0;
    phase = Phase::Settling;
    // The earliest frame at which upgrading may begin; the Settling phase also waits for the
    // interface itself.
    waitUntilFrame = FramesFor(context, SettleSeconds);
}

// Takes the first stand in the controller's order that is active, not yet set up and tagged as
// selectable.
Engine::GameObject* Autoplay::NextFreeStand() const {
    WeaponController* controller = WeaponController::Instance.Get();
    if (!controller) return nullptr;
    const bool tutorialDone = context.store->HasKey("Tutorial");
    const auto& stands = controller->GetManagers();
    for (std::size_t i = 0; i < stands.size(); ++i) {
        WeaponsManager* stand = stands[i].Get();
        if (!stand || stand->isSetuped || !stand->GetGameObject().ActiveInHierarchy()) continue;
        // Until the store has the "Tutorial" key, stands flagged at the same index in this list
        // are passed over. The list may be shorter than the stands; those beyond its end count as
        // unlocked.
        if (!tutorialDone && i < controller->lockedForTutoral.size() && controller->lockedForTutoral[i])
            continue;
        // The Tapping phase reads the same tag: once the stand has lost it, the weapon counts as
        // mounted.
        if (!stand->GetGameObject().CompareTag("SelectableStand")) continue;
        return &stand->GetGameObject();
    }
    return nullptr;
}

// --- pointer gestures

void Autoplay::Tap(float x, float y) {
    // Nothing is sent here. The queue is replaced, and Update sends the press and the lift on two
    // separate frames.
    gesture = {{PointerStep::Kind::Down, x, y}, {PointerStep::Kind::Up, x, y}};
    gestureStep = 0;
}

// The centre is read once, at the time of the call, so an element that moves before the press is
// not followed.
void Autoplay::Tap(Engine::GameObject& element) {
    const Engine::Vector2 at = ScreenCentre(element);
    Tap(at.x, at.y);
}

void Autoplay::Drag(float fromX, float toX, float y) {
    // A finger pressed, moved across in eight frames and lifted, as a swipe across the bar.
    gesture.clear();
    gesture.push_back({PointerStep::Kind::Down, fromX, y});
    constexpr int Moves = 8;
    // The steps are even and the last one lands on toX. From 800 to 200 the moves go 725, 650 and
    // so on down to 200, and with the press and lift the drag takes ten frames.
    for (int i = 1; i <= Moves; ++i)
        gesture.push_back(
            {PointerStep::Kind::Move, fromX + (toX - fromX) * static_cast<float>(i) / Moves, y});
    gesture.push_back({PointerStep::Kind::Up, toX, y});
    gestureStep = 0;
}

// Sends at most one drag a call, so a button several pages away needs repeated calls. After true
// the caller must not tap, because that would overwrite the queued drag. False also comes back
// when the bar cannot be dragged now.
bool Autoplay::BringIntoView(UI::WeaponButton& button) {
    UI::UIController* hud = UI::UIController::Instance.Get();
    UI::UIPageSwiper* pager = hud ? hud->pageSwiper.Get() : nullptr;
    const float width = static_cast<float>(context.app.ScreenWidth());
    const Engine::Vector2 at = ScreenCentre(button.GetGameObject());
    // Only the centre's x decides; a button cut by the screen edge counts as in view while its
    // centre is on screen.
    if (at.x >= 0.0f && at.x <= width) return false;
    if (!pager || pager->Locked()) return false;
    // Dragged left (finger from right to left) the next page comes in.
    const float y = ScreenCentre(pager->GetGameObject()).y;
    // On a screen 1000 wide, a button at x 1300 drags the finger from 800 to 200, and one at x
    // -300 from 200 to 800.
    if (at.x > width)
        Drag(width * 0.8f, width * 0.2f, y);
    else
        Drag(width * 0.2f, width * 0.8f, y);
    return true;
}

// More than a query: it may queue the drag that closes the swipe hint, and then answers false so
// that the Settling phase asks again once the gesture is done.
bool Autoplay::InterfaceReady() {
    UI::UIController* hud = UI::UIController::Instance.Get();
    if (!hud || hud->GetWeaponButtons().empty()) return false;
    UI::UIPageSwiper* pager = hud->pageSwiper.Get();
    UI::WeaponSelectWindow* window = hud->weaponSelectWindow.Get();
    if (!pager || !window) return false;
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
    // Being within half a unit of the target counts as arrived, so the two positions need not
    // match exactly.
    return (panel->GetTransform().Position() - target->Position()).Magnitude() < 0.5f;
}

// True has two meanings, told apart by upgrading: set when an upgrade button was tapped, still
// empty when the bar was only dragged. In the second case the phase stays and the choice is made
// afresh.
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
        // The strict comparison keeps the earlier button on equal cost: 300, 200, 200 picks the
        // second.
        if (!best || b->cost < best->cost) best = b;
    }
    // As best is the cheapest, nothing else can be paid for if this cannot. A cost equal to the
    // money still passes.
    if (!best || best->cost > loader->Money().MoneyAmount()) return false;
    if (BringIntoView(*best)) return true;
    Engine::Button* up = best->upgradeButton.Get();
    // No null check is needed, since the loop above only accepts buttons that have an upgrade
    // button.
    if (!up->IsInteractable()) return false;
    upgrading = best;
    // The Upgraded phase takes a drop below this amount as the sign that the purchase went
    // through.
    moneyBefore = loader->Money().MoneyAmount();
    Tap(up->GetGameObject());
    return true;
}

// Reports like TapNextUpgrade: true with picked set means a weapon button was tapped, true with
// picked empty means a drag. The caller must clear picked first for this to work.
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
    auto usable = [&](const std::string& prefix) {
        bool carried = false;
        for (const auto& element : stand->weapons)
            if (element.Name == prefix) carried = true;
        UI::WeaponButton* b = hud->GetWeaponButtonByPrefix(prefix);
        return carried && b && !b->Locked() && !b->Equipped();
    };
    const Weapons::WeaponSettings* weapon = nullptr;
    // Keeps the first match in the order of choice and does nothing once a weapon is found, so the
    // calls below act as fallbacks: the knife for a rail stand, then an unused weapon other than
    // the knife, then whatever unused one is left.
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
    pick([&](const Weapons::WeaponSettings& w) { return !used.contains(w.prefix); });
    if (!weapon) return false;
    UI::WeaponButton* button = hud->GetWeaponButtonByPrefix(weapon->prefix);
    if (BringIntoView(*button)) return true;
    Engine::Button* main = button->mainButton.Get();
    if (!main || !main->IsInteractable()) return false;
    // Set only now that a tap is certain. Update looks the button up by this prefix to see it
    // selected, and TapStand needs the remembered stand.
    picked = weapon->prefix;
    pickedLevel = InternalLevel(picked);
    tappedStand = standObject;
    Tap(main->GetGameObject());
    return true;
}

// Called once the weapon's button shows as selected.
bool Autoplay::TapStand() {
    Engine::GameObject* standObject = tappedStand.Get();
    Engine::Camera* camera = Engine::Camera::Main(context.world);
    if (!standObject || !camera) return false;
    // Marked at the tap, not at the mounting, so a weapon whose stand does not respond is not
    // picked again in this level.
    used.insert(picked);
    out << fmt::format("autoplay: {0} (level {1}) on {2}", picked, pickedLevel + 1, standObject->Name())
        << std::endl;
    // The tap lands on the stand's collider, where a person would put a finger.
    Engine::Vector3 point = standObject->GetTransform().Position();
    // The transform's origin can lie away from the part that takes the press, so the middle of the
    // collider's bounds is preferred.
    if (auto* collider = standObject->GetComponent<Engine::Collider>()) point = collider->Bounds().center;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
    Tap(screen.x, screen.y);
    return true;
}

// The order of the checks is their priority. A step that queues a gesture ends the call, because a
// second tap in the same frame would replace the first.
void Autoplay::Update() {
    if (Done()) return;
    // A gesture under way: one pointer event a frame.
    if (gestureStep < gesture.size()) {
        // Returning after each event holds back the decisions below, timeouts included, until the
        // whole gesture is sent.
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
        return;
    }
    CharactersBase* current = CharactersBase::Instance.Get();
    // A roster that exists but has not started is left alone until a later frame.
    if (current && current != roster.Get() && current->IsStarted()) BeginLevel(*current);
    const std::int64_t frame = context.time.FrameCount();
    // Counted with or without a roster, so a next level that never loads is caught too.
    if (frame - levelBeganFrame >
        static_cast<std::int64_t>(std::ceil(StuckSeconds / context.Settings().frameSeconds))) {
        Fail(fmt::format("{0} was not left within {1} minutes of game time", LevelName(),
                         StuckSeconds / 60.0));
        return;
    }
    // Stands before the roster check so that popups and the main menu are answered even while no
    // level is loaded.
    if (popups->Step()) return;
    if (!roster) return;
    if (shopPlayer->Step()) return;
    WeaponController* controller = WeaponController::Instance.Get();
    // Phases in which no result is awaited any more. The outcome stays set until the next level
    // begins, so without this test Finish would run again on later frames.
    const bool playing = phase != Phase::WaitingForLevel && phase != Phase::Finishing &&
                         phase != Phase::Victory && phase != Phase::Leaving && phase != Phase::Defeated;
    if (outcome != 0 && playing) {
        // A level decided before the Playing phase has no start frame of its own; setting it now
        // reports 0 frames of play.
        if (phase != Phase::Playing) startFrame = frame;
        Finish(outcome > 0);
        return;
    }
    if (widgets.Step(phase == Phase::Upgrading, phase == Phase::Playing,
                     [this](float x, float y) { Tap(x, y); }))
        return;
    const bool buying = phase == Phase::Settling || phase == Phase::Upgrading || phase == Phase::Upgraded;
    if (tutorialPlayer->Step(!buying)) return;
    switch (phase) {
    case Phase::WaitingForLevel:
        return;
    // The skip button is looked for each time this phase runs, and the run fails only when the
    // deadline passes without it.
    case Phase::CannotStart:
        if (TapSkipOfACannotStartLevel()) return;
        if (frame >= waitUntilFrame)
            Fail(fmt::format("{0} cannot start ({1}) and offers no skip", LevelName(), cannotStartWhy));
        return;
    case Phase::Settling:
        // Both are required: the pause must be over and the panel must have come to rest.
        if (frame >= waitUntilFrame && InterfaceReady()) phase = Phase::Upgrading;
        return;
    case Phase::Upgrading:
        // A drag alone leaves upgrading empty, so the phase stays and TapNextUpgrade is asked
        // again after the gesture.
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
        // Needs the money to have dropped; a settled button alone would also be true before the
        // tap had any effect.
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
            // Placing does not lead back to Upgrading, so a tap that buys nothing ends the
            // upgrades for this level.
            out << "autoplay: the tap on an upgrade button bought nothing" << std::endl;
            upgrading.Reset();
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Placing: {
        // Placing ends when the fight has begun, or when the controller is gone, disabled or has
        // no weapons left to place.
        if (roster->start() || !controller || !controller->Enabled() || controller->GetWeaponCount() <= 0) {
            phase = Phase::Playing;
            startFrame = frame;
            return;
        }
        // One weapon at a time: the next is not chosen while another is still being set up.
        if (controller->SomeWeaponIsSetuping) return;
        // Cleared so that an empty value after the call can only mean a drag or no tap.
        picked.clear();
        if (!TapNextWeapon()) {
            cannotStartWhy = controller->WhyCannotStart();
            if (cannotStartWhy.empty()) cannotStartWhy = "no free stand or weapon to place";
            out << "autoplay: " << LevelName() << " cannot start: " << cannotStartWhy << std::endl;
            phase = Phase::CannotStart;
            // Here the count starts at the moment placing gave up, so a skipped level reports the
            // frames spent waiting for the skip.
            startFrame = frame;
            waitUntilFrame = FramesFor(context, SkipWaitSeconds);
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
        // The stand is tapped only after the button reports its selection, which may come some
        // frames after the tap.
        if (b && b->Selected()) {
            TapStand();
            phase = Phase::Tapping;
            waitUntilFrame = frame + 600; // a stand that never mounts ends the wait after 10 s
        } else if (frame >= waitUntilFrame) {
            out << "autoplay: the tap on the " << picked << " button selected nothing" << std::endl;
            // Without this the same weapon would come first again and the phases would go round
            // without end.
            used.insert(picked);
            phase = Phase::Placing;
        }
        return;
    }
    case Phase::Tapping: {
        Engine::GameObject* stand = tappedStand.Get();
        // A stand that no longer exists counts as mounted, so the wait does not hang on it.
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
        // The gap applies only after a tap. When there is nothing to fire, the next frame tries
        // again.
        if (frame >= nextSkillFrame && FireSkill()) nextSkillFrame = frame + SkillTapFrames;
        return;
    case Phase::Finishing: {
        if (frame < waitUntilFrame) return;
        if (outcome > 0) {
            phase = Phase::Victory;
            answeredFirstPage = false;
            waitUntilFrame = frame + 1800; // a panel that offers no way on for 30 s ends the run
            return;
        }
        phase = Phase::Defeated;
        waitUntilFrame = frame + 600;
        return;
    }
    case Phase::Victory:
        // The panel comes before the deadline, so a way out that appears on the last frame is
        // still taken.
        if (TapVictoryPanel()) return;
        if (frame >= waitUntilFrame) Fail(LevelName() + ": the victory panel offers no way on");
        return;
    case Phase::Leaving:
        // Left once the won level's roster is gone (a new one stands in its place, or none while
        // the next scene loads).
        if (CharactersBase::Instance.Get() == roster.Get() && roster) return;
        // Moving on to WaitingForLevel keeps BeginLevel from printing the same line a second time.
        // The roster test above also covers a destroyed roster, where both sides are null.
        PrintLevelLine();
        phase = Phase::WaitingForLevel;
        return;
    case Phase::Defeated: {
        UI::UIController* hud = UI::UIController::Instance.Get();
        LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
        if (!hud || !loader) return;
        // A level lost twice in a row is skipped with the defeat screen's skip button; the level
        // goes up first, as the skip's own flow will do once it exists.
        const bool skip = lossesInARow >= 2;
        // After one loss this is the restart button, after two the skip button; both go through
        // the same checks below.
        Engine::Image* image = skip ? hud->skipButton.Get() : hud->restartButton.Get();
        Engine::Button* b = image ? image->GetComponent<Engine::Button>() : nullptr;
        const bool shown = b && image->GetGameObject().ActiveInHierarchy() && b->IsInteractable() &&
                           image->GetTransform().LocalScale().x >= 0.99f;
        if (!shown) {
            if (frame >= waitUntilFrame)
                Fail(fmt::format("{0}: the defeat screen has no {1} button", LevelName(),
                                 skip ? "skip" : "restart"));
            return;
        }
        if (skip) {
            out << "autoplay: skipping the level" << std::endl;
            lossesInARow = 0;
        }
        Tap(image->GetGameObject());
        // The lost level's line went out in Finish, so this goes straight to waiting and not
        // through Leaving, which would count the level twice.
        phase = Phase::WaitingForLevel;
        return;
    }
    }
}

// Firing takes two calls: one taps the skill's button, a later one taps the ground once the skill
// is selected. Target and skill are chosen anew on each call.
bool Autoplay::FireSkill() {
    Skills::SkillPanel* panel = Skills::SkillPanel::Instance.Get();
    Engine::Camera* camera = Engine::Camera::Main(context.world);
    if (!panel || !panel->active || !camera || !roster || !roster->start() || roster->Won() || roster->losed)
        return false;
    // The bar must have slid in: its domain at the shown position.
    Engine::RectTransform* domain = panel->skillPanelDomain.Get();
    // Up to one unit from the shown position counts as slid in; before that a tap could miss the
    // moving button.
    if (!domain || !domain->GetGameObject().ActiveInHierarchy() ||
        (domain->anchoredPosition - panel->domainVisiblePosition).Magnitude() > 1.0f)
        return false;
    Skills::SkillButton* ready = nullptr;
    for (const auto& h : panel->GetSkills()) {
        Skills::SkillButton* b = h.Get();
        if (b && b->Count() > 0 && b->CanFire() && !b->InCooldown()) {
            ready = b;
            break;
        }
    }
    if (!ready) return false;
    // A crowd in reach: the first live character whose point on screen aims at the ground.
    std::optional<Engine::Vector2> aim;
    for (const auto& entry : roster->Characters) {
        CharactersLogic::CharacterController* c = entry.second.Get();
        if (!c || !c->active) continue;
        const Engine::Vector3 p = camera->WorldToScreenPoint(c->GetTransform().Position());
        // A depth of zero or less is not in front of the camera, so its screen point is no use as
        // a target.
        if (p.z <= 0.0f) continue;
        const Engine::Vector2 point{p.x, p.y};
        if (panel->Aim(point, *ready)) {
            aim = point;
            break;
        }
    }
    // Checked before the skill's button is tapped, so a skill is not selected with no target in
    // reach.
    if (!aim) return false;
    if (panel->selectedButton.Get() != ready || !ready->Selected()) {
        Tap(ready->GetGameObject());
        return true;
    }
    // The tap that spends the use is queued only after this line, hence the subtraction: a skill
    // holding 3 prints 2 left.
    out << fmt::format("autoplay: skill {0} fired ({1} left)", ready->prefsName, ready->Count() - 1)
        << std::endl;
    Tap(aim->x, aim->y);
    return true;
}

// Needs a live roster, which Update has checked. The line is put together now, while roster and
// scene still belong to this level; the money is added when it is printed.
void Autoplay::Finish(bool won) {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    CharactersBase* r = roster.Get();
    int killed = 0;
    for (auto& [id, handle] : r->Characters)
        if (auto* c = handle.Get(); c && c->lives <= 0.0f) ++killed;
    const int shown = loader ? loader->Level() + 1 : 0;
    const std::string scene = loader ? loader->GetActiveSceneName() : "";
    // One loss makes this 1 and the defeat screen restarts; a second makes it 2 and the level is
    // skipped. A win starts the count again.
    lossesInARow = won ? 0 : lossesInARow + 1;
    pendingLine = fmt::format("level {0} ({1}): {2}, lives {3}, killed {4}", shown, scene,
                              won ? "win" : "lose", r->Lives(), killed);
    pendingFrames = static_cast<int>(context.time.FrameCount() - startFrame);
    phase = Phase::Finishing;
    waitUntilFrame = FramesFor(context, AfterOutcomeSeconds);
    // A lost level's line goes out at once; a won level's once the victory panel is left.
    if (!won) PrintLevelLine();
}

// The one place where played grows, so it must run once for each level ended, be it won, lost or
// skipped. With 3 levels asked for, the third call makes Done true and quits after saving.
void Autoplay::PrintLevelLine() {
    LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    ++played;
    out << fmt::format("{0}, money {1}, frames {2}", pendingLine, loader ? loader->Money().MoneyAmount() : 0,
                       pendingFrames)
        << std::endl;
    context.store->Save();
    if (Done()) context.app.Quit();
}

// Both pages are handled here, and they end differently: an answer on the first keeps the Victory
// phase, while a tap on the second moves on to Leaving.
bool Autoplay::TapVictoryPanel() {
    UI::UIController* hud = UI::UIController::Instance.Get();
    Engine::GameObject* panelObject = hud ? hud->oldVictoryController.Get() : nullptr;
    auto* panel = panelObject ? panelObject->GetComponent<UI::VictoryUI::VictoryController>() : nullptr;
    if (!panel || !panel->active) return false;
    auto tap = [this](Engine::GameObject* go, const char* what) {
        out << "autoplay: victory: " << what << std::endl;
        Tap(*go);
        phase = Phase::Leaving;
        return true;
    };
    Engine::Transform* second = panel->secondPage.Get();
    if (!second || !second->GetGameObject().ActiveInHierarchy()) {
        // The first page asks only once the weapon is complete.
        UI::RewardedButton* unlock = panel->rewardedButton.Get();
        Engine::GameObject* claim = panel->loseIt.Get();
        Engine::GameObject* noThanks = panel->claimContinueButton.Get();
        auto choose = [&](Engine::GameObject* go, const char* what) {
            // One answer: the page slides away after it.
            if (answeredFirstPage) return true;
            answeredFirstPage = true;
            out << "autoplay: victory: " << what << std::endl;
            Tap(*go);
            return true;
        };
        // The order is the preference: a free claim, then the unlock by ad, then declining.
        if (Offered(claim)) return choose(claim, "claim the weapon");
        if (AdOffered(unlock)) return choose(&unlock->GetGameObject(), "unlock the weapon with an ad");
        // This button is accepted at a smaller scale than the rest: at 0.9 it passes here but
        // would fail the default limit.
        if (Offered(noThanks, 0.87f)) return choose(noThanks, "no thanks");
        return false;
    }
    // The second page: the first way out offered, as a person who likes more money would choose.
    if (UI::VictoryUI::SpinController* spinner = panel->spinController.Get()) {
        UI::RewardedButton* gold = spinner->spinButton.Get();
        // Tapped only while the spin value lies in the middle band from 0.4 to 0.6. Outside it,
        // the same call goes on to the offers below.
        if (AdOffered(gold) && spinner->spin >= 0.4f && spinner->spin <= 0.6f)
            return tap(&gold->GetGameObject(), "spin");
    }
    if (AdOffered(panel->doubleMoney.Get())) return tap(&panel->doubleMoney->GetGameObject(), "double money");
    // Restart now and then, when the seed says so and it is offered.
    const std::uint64_t roll =
        (seed + 1) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(played + 1) * 0xBF58476D1CE4E5B9ULL;
    // The roll depends only on the seed and the levels played, so it stays the same for as long as
    // the panel is open and repeats in a run with the same seed. The added ones keep seed 0 with
    // no levels played from giving zero. One remainder in five means restart.
    if (Offered(panel->restartButton.Get()) && (roll >> 33) % 5 == 0)
        return tap(panel->restartButton.Get(), "restart");
    if (Offered(panel->continueButton.Get())) return tap(panel->continueButton.Get(), "continue");
    if (UI::VictoryUI::NextBiomButton* next = panel->nextBiomButton.Get())
        if (AdOffered(next->button.Get())) return tap(&next->button->GetGameObject(), "next world");
    if (Offered(panel->continueAfterSkip.Get())) return tap(panel->continueAfterSkip.Get(), "continue");
    // The offers' skips once nothing better is left (no ad ready).
    const bool waitedForAds = context.time.FrameCount() + 1500 >= waitUntilFrame; // 5 s on the page
    // The deadline was set 1800 frames after the Victory phase began, so this turns true 300
    // frames in: begun at frame 1000, the deadline is 2800 and the skips open at 1300.
    if (waitedForAds && Offered(panel->spinSkipButton.Get()))
        return tap(panel->spinSkipButton.Get(), "no spin");
    if (waitedForAds && Offered(panel->doubleSkipButton.Get()))
        return tap(panel->doubleSkipButton.Get(), "no double");
    return false;
}

std::string Autoplay::LevelName() const {
    const LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get();
    if (!loader) return "the level";
    return fmt::format("level {0} ({1})", loader->Level() + 1, loader->GetActiveSceneName());
}

// Update keeps running after a failure until the program ends, so the first reason is kept and
// later calls do nothing.
void Autoplay::Fail(const std::string& why) {
    if (Stuck()) return;
    stuckReason = why;
    out << "autoplay: stuck: " << why << std::endl;
    context.app.Quit();
}

bool Autoplay::TapSkipOfACannotStartLevel() {
    UI::UIController* hud = UI::UIController::Instance.Get();
    Engine::Image* image = hud ? hud->skipButton.Get() : nullptr;
    if (!image || !Offered(&image->GetGameObject())) return false;
    out << "autoplay: skipping the level that cannot start" << std::endl;
    // Takes the place of the line Finish would have built. Going to Leaving then prints it once
    // the roster is gone, and the skipped level counts as played.
    pendingLine = fmt::format("{0}: cannot start, skipped", LevelName());
    pendingFrames = static_cast<int>(context.time.FrameCount() - startFrame);
    lossesInARow = 0;
    Tap(image->GetGameObject());
    phase = Phase::Leaving;
    return true;
}

} // namespace App
