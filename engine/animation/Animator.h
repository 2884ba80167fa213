#pragma once

#include "engine/animation/AnimationEventCalls.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimatorControllerAsset;
template <typename T> class FieldTable;

// Runs an animator controller for its object: parameters, the current state and its time, the
// transitions, and the clips' animation events. Advanced by the context's animation service once a
// frame in game time (× speed × the state's speed), after the frame tasks and before LateUpdate.
//
// A frame: (1) transitions without exit time are tried (any-state ones first, then the state's, in
// list order); the first whose conditions hold is taken. (2) The state's time advances and the events
// passed over fire. (3) Transitions with exit time are tried for the time passed over. Taking a
// transition clears the triggers its conditions use; other triggers stay set until used or reset.
// Transitions switch at once (the destination starts at its offset); the entered state's events at
// its start time fire when its time first advances.
//
// Exit time: on a looping state, an exit time below 1 is reached at that fraction of every pass;
// otherwise it is reached once the normalized time (which keeps growing past 1 on a clip that does
// not loop, holding the last pose) is at least the exit time, and stays reached while in the state.
//
// Events fire exactly once for each pass over their time, in time order: when a frame passes over
// several events, or over the end of a looping clip (the events at the end of one pass, then those
// from the start of the next), each fires once; an event at the clip's end and one at its start
// both fire at the wrap. A clip that does not loop fires its events in its first pass only. A frame
// spanning more than 64 passes of a tiny looping clip fires the events of the last 64. Speed 0 (or
// negative speeds, treated as 0) holds the state and fires nothing. Events stop for the rest of a
// frame when one of them changes the state (Play, Rebind, a new controller) or disables, deactivates
// or destroys the animator.
//
// Deactivation: disabling the animator or deactivating its object resets it when it is enabled
// again (parameters to their defaults, the default state from time 0), unless keepStateOnDisable is
// set, in which case it resumes where it was. Parameters may be set while it is disabled.
//
// Unknown parameter or state names and type mismatches log a warning naming the object and the name,
// and are ignored. A controller that fails validation is refused with an error.
//
// Content gives the controller as an asset (the field "controller", an AnimatorControllerAsset id of
// animations/), taken when the animator wakes unless code has set one before; SetController later
// replaces it. An event reaches each component of the object through, in turn: the animation
// service's dispatcher, the operation of that name that the component's registered type declares
// (FieldTable::Method, see AnimationEventCalls), and AnimationEventReceiver.
class Animator final : public Component {
public:
    static void Fields(FieldTable<Animator>& t);
    float speed = 1.0f;
    bool keepStateOnDisable = false;

private:
    // What the animation service's pass reads of every animator every frame, next to speed and the
    // component's flags, so that a crowd's walk costs two or three cache lines per animator.
    std::shared_ptr<const AnimatorController> controller;
    int state = -1;
    int serviceIndex = -1;
    bool justEntered = false;
    bool resetOnEnable = false;
    double stateTime = 0.0;
    std::uint64_t stateChanges = 0;
    // Bumped by every parameter change; with stateChanges, what the transitions last tried saw.
    std::uint64_t parameterChanges = 0;
    std::uint64_t triedParameters = ~std::uint64_t{0};
    std::uint64_t triedState = ~std::uint64_t{0};

public:
    // The content's controller, applied in Awake.
    std::shared_ptr<AnimatorControllerAsset> controllerAsset;

    // Validates the controller and starts it from its default state; returns false (error logged,
    // no controller) when it is invalid. nullptr removes the controller.
    bool SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    bool HasController() const { return controller != nullptr; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Parameters back to their defaults, triggers cleared, the default state from time 0.
    void Rebind();
    // Switches to the state at once, at the normalized time (0: its start). Parameters stay.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // As Play: the blend over the normalized duration is the front-end's business.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration,
                   float normalizedTime = 0.0f);

    // The current state's name ("" without a controller).
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Seconds since the state began (its own time, after the speeds).
    float StateTime() const { return static_cast<float>(stateTime); }
    // State time over clip length; the integer part counts the passes done.
    float NormalizedTime() const;
    float CurrentClipLength() const;
    // Times the state changed (by a transition, Play or Rebind); for observers and tests.
    std::uint64_t StateChanges() const { return stateChanges; }

    // Advances by seconds of game time (the service calls it once a frame).
    void Advance(float deltaTime);
    // Starts loading the fields Advance reads (see Prefetch), for the pass over every animator.
    void PrefetchState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    const AnimatorState* State() const;
    int Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double prevNormalized, double normalized,
                         bool inclusive) const;
    // Tries transitions of one kind; returns whether one was taken.
    bool TryTransitions(bool withExitTime, double prevNormalized, double normalized, bool inclusive);
    bool TryTransition(const AnimatorTransition& t, bool fromAnyState, bool withExitTime,
                       double prevNormalized, double normalized, bool inclusive);
    void Enter(int state, float normalizedTime);
    void FireEvents(double from, double to, bool inclusive);
    // Returns false when the event changed the animator so that no more may fire this frame.
    bool Dispatch(const AnimationEvent& e, std::uint64_t changesBefore);

    std::vector<Value> values;
    // Per state: event indices in time order.
    std::vector<std::vector<std::size_t>> eventOrder;
    std::set<std::string, std::less<>> unhandledWarned;
    AnimationEventCalls registeredCalls;
};

} // namespace Engine
