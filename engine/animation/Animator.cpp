/*
 * Steps one object's state machine: Advance tries the transitions that wait on parameters, moves
 * stateTime on, fires the events passed over, then tries the exit-time transitions on the same
 * window. SetController validates a controller first, since later code indexes its lists
 * unchecked. The controller is shared and const, so per-animator data lives in values, one entry
 * per parameter, and eventOrder, one per state. Only Enter and SetController change the state, and
 * both bump stateChanges, which Advance and Dispatch compare to notice that an event receiver
 * switched it.
 */
#include "engine/animation/Animator.h"

#include "engine/Context.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {
constexpr int MaxPassesPerFrame = 64;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// The old controller and its state are dropped before the new one is checked, so a refused
// controller leaves the animator empty instead of running the previous one. The count is bumped
// here too, so that removing the controller from an event receiver ends the firing in progress.
bool Animator::SetController(std::shared_ptr<const AnimatorController> next) {
    controller.reset();
    values.clear();
    eventOrder.clear();
    state = -1;
    stateTime = 0.0;
    ++stateChanges;
    if (!next) return true;
    std::string error;
    if (!next->Validate(error)) {
        Ctx().log.Error("Animator on '{}': {}", GetGameObject().Name(), error);
        return false;
    }
    controller = std::move(next);
    for (const AnimatorState& s : controller->states) {
        std::vector<std::size_t> order(s.clip.events.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Indices are sorted because the clip is shared and const. The sort is stable, so events
        // with equal times fire in list order: times 0.5, 0.2, 0.5 give 1, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return s.clip.events[a].time < s.clip.events[b].time;
        });
        eventOrder.push_back(std::move(order));
    }
    Rebind();
    return true;
}

// Enter bumps stateChanges, which is enough to make Advance try the transitions again, so
// parameterChanges need not move here. Without a controller nothing happens.
void Animator::Rebind() {
    if (!controller) return;
    values.assign(controller->parameters.size(), Value{});
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        values[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
        if (p.type == AnimatorParameterType::Trigger) values[i].b = false;
    }
    Enter(controller->DefaultStateIndex(), 0.0f);
}

const AnimatorState* Animator::State() const {
    if (!controller || state < 0) return nullptr;
    return &controller->states[static_cast<std::size_t>(state)];
}

// Turns a name into an index that fits both controller->parameters and values, or logs why not and
// returns -1; setters then do nothing and getters return 0 or false.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const {
    if (!controller) {
        Ctx().log.Warning("Animator on '{}' has no controller: {}('{}') ignored", GetGameObject().Name(),
                          operation, name);
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        Ctx().log.Warning("Animator on '{}': parameter '{}' does not exist ({})", GetGameObject().Name(),
                          name, operation);
        return -1;
    }
    const AnimatorParameterType actual = controller->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Ctx().log.Warning("Animator on '{}': parameter '{}' is a {}, not a {} ({})", GetGameObject().Name(),
                          name, TypeName(actual), TypeName(type), operation);
        return -1;
    }
    return index;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
        values[static_cast<std::size_t>(i)].f = value;
        ++parameterChanges;
    }
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
        values[static_cast<std::size_t>(i)].i = value;
        ++parameterChanges;
    }
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) {
        values[static_cast<std::size_t>(i)].b = value;
        ++parameterChanges;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) {
        values[static_cast<std::size_t>(i)].b = true;
        ++parameterChanges;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) {
        values[static_cast<std::size_t>(i)].b = false;
        ++parameterChanges;
    }
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller) {
        Ctx().log.Warning("Animator on '{}' has no controller: Play('{}') ignored", GetGameObject().Name(),
                          stateName);
        return;
    }
    const int index = controller->FindState(stateName);
    if (index < 0) {
        Ctx().log.Warning("Animator on '{}': state '{}' does not exist (Play)", GetGameObject().Name(),
                          stateName);
        return;
    }
    // An infinite time would get past the clamp in Enter and leave stateTime infinite. Naming the
    // current state restarts it.
    Enter(index, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float, float normalizedTime) {
    Play(stateName, normalizedTime);
}

// Rebind, Play and transitions all come through here, and entering the current state again counts
// as a change too. The time is not wrapped: on a 2 s clip 0.25 starts at 0.5 s and 1.5 at 3 s,
// while a negative value starts at 0.
void Animator::Enter(int index, float normalizedTime) {
    state = index;
    const AnimatorState* s = State();
    stateTime = s ? std::max(0.0, static_cast<double>(normalizedTime) * s->clip.length) : 0.0;
    justEntered = true;
    ++stateChanges;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const AnimatorState* s = State();
    return s ? s->name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
    const AnimatorState* s = State();
    return s && s->name == stateName;
}

float Animator::CurrentClipLength() const {
    const AnimatorState* s = State();
    return s ? s->clip.length : 0.0f;
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = State();
    return s ? static_cast<float>(stateTime / s->clip.length) : 0.0f;
}

// An empty list holds, which lets a transition with an exit time alone through. Needs a validated
// controller: an unknown parameter would give -1 and index outside values.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int p = c.parameterIndex >= 0 ? c.parameterIndex : controller->FindParameter(c.parameter);
        const Value& v = values[static_cast<std::size_t>(p)];
        const bool isInt =
            controller->parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The cast drops the fraction: a threshold of 2.9 compares as 2.
            holds = v.i == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// The window runs from prevN to n in passes, with prevN itself included only when inclusive is
// set. For exit time 0.75 and a window of 1.5 to 1.9, k is ceil(0.75) = 1 and the point 1.75 lies
// inside, so it is reached.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double prevN, double n, bool inclusive) const {
    const double x = t.exitTime;
    if (State()->clip.loop && x < 1.0) {
        // The smallest pass k whose point k + x is not before the window's start.
        double k = std::max(0.0, std::ceil(prevN - x));
        // A point exactly at the start belonged to the previous frame: from 1.75 to 2 the
        // candidate 1.75 moves on to 2.75, so one pass does not count twice.
        if (k + x == prevN && !inclusive) k += 1.0;
        return k + x <= n;
    }
    return n >= x;
}

// Changes nothing until all tests have passed, so a transition that fails leaves its triggers set
// for those tried after it.
bool Animator::TryTransition(const AnimatorTransition& t, bool fromAnyState, bool withExitTime, double prevN,
                             double n, bool inclusive) {
    if (t.hasExitTime != withExitTime) return false;
    const int destination =
        t.destinationIndex >= 0 ? t.destinationIndex : controller->FindState(t.destination);
    // Only any-state transitions heed canTransitionToSelf; a state's own transition back to itself
    // may restart it.
    if (fromAnyState && !t.canTransitionToSelf && destination == state) return false;
    if (withExitTime && !ExitTimeReached(t, prevN, n, inclusive)) return false;
    if (!ConditionsHold(t)) return false;
    // Clearing does not bump parameterChanges; the bump of stateChanges in Enter already makes the
    // transitions be tried again.
    for (const AnimatorCondition& c : t.conditions) {
        const int p = c.parameterIndex >= 0 ? c.parameterIndex : controller->FindParameter(c.parameter);
        if (controller->parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Trigger)
            values[static_cast<std::size_t>(p)].b = false;
    }
    Enter(destination, t.offset);
    return true;
}

bool Animator::TryTransitions(bool withExitTime, double prevN, double n, bool inclusive) {
    for (const AnimatorTransition& t : controller->anyStateTransitions)
        if (TryTransition(t, true, withExitTime, prevN, n, inclusive)) return true;
    // The state's own list, by index: taking a transition changes State().
    const std::vector<AnimatorTransition>& own = State()->transitions;
    for (const AnimatorTransition& t : own)
        if (TryTransition(t, false, withExitTime, prevN, n, inclusive)) return true;
    return false;
}

// The range ends one past triedState, so it depends on the order of the members in the class: a
// field that Advance reads each frame belongs between speed and triedState.
void Animator::PrefetchState() const {
    PrefetchFlags();
    // speed, then the fields the pass reads, which follow it (see the class).
    Prefetch(&speed, static_cast<std::size_t>(reinterpret_cast<const char*>(&triedState + 1) -
                                              reinterpret_cast<const char*>(&speed)));
}

void Animator::Advance(float deltaTime) {
    if (!State()) return;
    // Transitions without exit time depend on the parameters and the state alone: when neither has
    // changed since they were last tried and none was taken, they would all fail again (a walking
    // crowd's animators skip them nearly every frame).
    if (parameterChanges != triedParameters || stateChanges != triedState) {
        // The zeros go unread, since transitions without exit time do not reach ExitTimeReached.
        // When one is taken the tried counts stay old, so the next frame tries the new state's
        // transitions.
        if (!TryTransitions(false, 0.0, 0.0, false)) {
            triedParameters = parameterChanges;
            triedState = stateChanges;
        }
    }

    // Fetched again because a transition may just have been taken; the new state then advances in
    // this same frame.
    const AnimatorState& s = *State();
    const double step = static_cast<double>(std::max(deltaTime, 0.0f)) * std::max(speed, 0.0f) * s.speed;
    const double length = s.clip.length;
    const double from = stateTime;
    // Saved before the flag is cleared below. The flag goes only when time moves, so a state
    // entered at speed 0 keeps its start events for later.
    const bool inclusive = justEntered;
    if (step > 0.0) {
        // Moved before the events fire, so that a receiver's Play is not overwritten and StateTime
        // gives it the time at the frame's end.
        stateTime += step;
        justEntered = false;
        // Only an event's receivers can destroy, disable or move this animator on; a state without
        // events (a crowd's walk) skips the checks and the loads they make (the animator's registry
        // fields and record), which a crowd repeats for every character every frame.
        if (!s.clip.events.empty()) {
            const std::uint64_t changes = stateChanges;
            const Handle<Animator> self(this);
            FireEvents(from, stateTime, inclusive);
            // IsAlive comes first because the other tests read an animator that may be gone. After
            // a switch of state the frame ends here, as s, from and length describe the old one.
            if (!self.IsAlive() || !IsActiveAndEnabled() || changes != stateChanges) return;
        }
    }
    // Also runs with a step of 0, so on a clip that does not loop an exit time already reached can
    // be taken once its conditions come to hold.
    TryTransitions(true, from / length, stateTime / length, inclusive);
}

void Animator::FireEvents(double from, double to, bool inclusive) {
    const AnimatorState& s = *State();
    // Most states (a crowd's walk among them) have no events: the shared clip says so without a
    // visit to this animator's own order of them.
    if (s.clip.events.empty()) return;
    const std::vector<std::size_t>& order = eventOrder[static_cast<std::size_t>(state)];
    const double length = s.clip.length;
    const std::uint64_t changes = stateChanges;
    // Both stay 0 for a clip that does not loop, so once its time is past the end no event lies in
    // the window.
    long long firstPass = 0, lastPass = 0;
    if (s.clip.loop) {
        // With a 2 s clip and a window of 3.5 to 4.5 s the passes are 1 and 2: an event at 1.75
        // falls at 3.75, one at 0.25 falls at 4.25, and both fire.
        firstPass = static_cast<long long>(std::floor(from / length));
        lastPass = static_cast<long long>(std::floor(to / length));
        // With lastPass 1000 the first pass becomes 937, which leaves 64.
        firstPass = std::max(firstPass, lastPass - MaxPassesPerFrame + 1);
    }
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        const double base = static_cast<double>(pass) * length;
        for (std::size_t index : order) {
            const AnimationEvent& e = s.clip.events[index];
            const double at = base + e.time;
            const bool after = at > from || (inclusive && at == from);
            if (!after || at > to) continue;
            if (!Dispatch(e, changes)) return;
        }
    }
}

bool Animator::Dispatch(const AnimationEvent& e, std::uint64_t changesBefore) {
    const Handle<Animator> self(this);
    const AnimationEventDispatcher& dispatcher = Ctx().animation.EventDispatcher();
    // A copy of the handles, since a receiver may add or remove components while the loop runs.
    std::vector<Handle<Component>> receivers(GetGameObject().Components().begin(),
                                             GetGameObject().Components().end());
    bool handled = false;
    for (const Handle<Component>& receiver : receivers) {
        Component* c = receiver.Get();
        if (!c || c->IsDestroyed()) continue;
        bool took = dispatcher && dispatcher(*c, e.functionName, e.arg);
        if (!took)
            took = registeredCalls.Call(Ctx().types, *c, e.functionName, e.arg, Ctx().log,
                                        GetGameObject().Name()) != AnimationEventCalls::Result::NoOperation;
        if (!took)
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c))
                took = r->OnAnimationEvent(e.functionName, e.arg);
        handled = handled || took;
    }
    if (!self.IsAlive()) return false;
    // insert reports true only for a new name, so an unhandled function warns once per animator,
    // even after a change of controller.
    if (!handled && unhandledWarned.insert(e.functionName).second)
        Ctx().log.Warning("Animator on '{}': animation event '{}' of state '{}' has no receiver",
                          GetGameObject().Name(), e.functionName, CurrentStateName());
    return IsActiveAndEnabled() && stateChanges == changesBefore;
}

void Animator::Awake() {
    if (controllerAsset && !controller) SetController(controllerAsset);
}

void Animator::OnEnable() {
    Ctx().animation.Register(*this);
    if (resetOnEnable) {
        resetOnEnable = false;
        Rebind();
    }
}

// Unless keepStateOnDisable is set at this moment, parameter values set while disabled are lost to
// the Rebind in OnEnable.
void Animator::OnDisable() {
    Ctx().animation.Unregister(*this);
    if (!keepStateOnDisable) resetOnEnable = true;
}

} // namespace Engine
