#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The state machine asset that animators run, shared between them (std::shared_ptr<const ...>):
// parameters, states, transitions from any state (tried before the current state's own) and the
// state an animator starts in (the first state when empty).
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;

    // Index of the state or parameter of that name, or −1.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    // The default state's index (−1 when there are no states or the name is unknown).
    int DefaultStateIndex() const;

    // Checks the whole asset; on the first fault returns false with `error` naming the controller,
    // the state or transition and what is wrong (unknown names, a condition that does not fit its
    // parameter's type, a clip length that is not positive, an event outside its clip, a transition
    // with neither exit time nor conditions, duplicate names).
    bool Validate(std::string& error) const;
};

} // namespace Engine
