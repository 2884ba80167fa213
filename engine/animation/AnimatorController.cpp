/*
 * Finds states and parameters by name and checks a whole controller before animators run it.
 * Validate first settles that states exist, the default resolves and names are unique, then goes
 * through each state's clip, events and transitions, and last the any-state transitions, stopping
 * at the first fault. Although const, it also writes the indices it looks up into the transitions
 * and conditions, so it must run again after states or parameters are reordered.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <fmt/format.h>
#include <set>

namespace Engine {

// A linear search that returns the first match; the result is unambiguous only because Validate
// refuses repeated names.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : FindState(defaultState);
}

namespace {

// Mirrors how Animator::ConditionsHold reads a value: If and IfNot read the flag, Greater and Less
// a number, Equals and NotEqual the int alone, so a float cannot be tested for equality.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    return false;
}

} // namespace

bool AnimatorController::Validate(std::string& error) const {
    const std::string where = fmt::format("animator controller '{}'", name);
    if (states.empty()) {
        error = where + ": it has no states";
        return false;
    }
    // An empty name resolves to state 0, so this fails only for a name that matches no state.
    if (DefaultStateIndex() < 0) {
        error = fmt::format("{}: default state '{}' does not exist", where, defaultState);
        return false;
    }
    std::set<std::string_view> seen;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty() || !seen.insert(p.name).second) {
            error = fmt::format("{}: parameter name '{}' is empty or repeated", where, p.name);
            return false;
        }
    }
    // Parameters and states are separate sets of names, so a parameter and a state may share one.
    seen.clear();
    auto checkTransition = [&](const AnimatorTransition& t, std::string_view from) {
        const std::string what = fmt::format("{}: transition from '{}' to '{}'", where, from, t.destination);
        t.destinationIndex = FindState(t.destination);
        if (t.destinationIndex < 0) {
            error = what + ": the destination state does not exist";
            return false;
        }
        // An empty condition list holds, so such a transition would be taken as soon as it was
        // tried.
        if (!t.hasExitTime && t.conditions.empty()) {
            error = what + ": it has neither exit time nor conditions";
            return false;
        }
        if (t.hasExitTime && !(std::isfinite(t.exitTime) && t.exitTime >= 0.0f)) {
            error = fmt::format("{}: exit time {} is not a finite value of 0 or more", what, t.exitTime);
            return false;
        }
        // The sign of the offset is not checked; Animator::Enter raises a negative start time to
        // 0.
        if (!std::isfinite(t.offset) || !std::isfinite(t.duration)) {
            error = what + ": offset or duration is not finite";
            return false;
        }
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            c.parameterIndex = p;
            if (p < 0) {
                error = fmt::format("{}: condition parameter '{}' does not exist", what, c.parameter);
                return false;
            }
            if (!ConditionFits(c.mode, parameters[static_cast<std::size_t>(p)].type)) {
                error =
                    fmt::format("{}: condition on '{}' does not fit the parameter's type", what, c.parameter);
                return false;
            }
            // A NaN threshold would make both Greater and Less fail for any value.
            if (!std::isfinite(c.threshold)) {
                error = fmt::format("{}: condition on '{}' has a threshold that is not finite", what,
                                    c.parameter);
                return false;
            }
        }
        return true;
    };
    for (const AnimatorState& s : states) {
        if (s.name.empty() || !seen.insert(s.name).second) {
            error = fmt::format("{}: state '{}': the name is empty or repeated", where, s.name);
            return false;
        }
    }
    for (const AnimatorState& s : states) {
        const std::string what = fmt::format("{}: state '{}'", where, s.name);
        // The animator divides by the length to get normalized time.
        if (!(std::isfinite(s.clip.length) && s.clip.length > 0.0f)) {
            error = fmt::format("{}: clip length {} is not a positive number", what, s.clip.length);
            return false;
        }
        // A speed of 0 is allowed and holds the state's time still.
        if (!(std::isfinite(s.speed) && s.speed >= 0.0f)) {
            error = fmt::format("{}: speed {} is not a finite value of 0 or more", what, s.speed);
            return false;
        }
        for (const AnimationEvent& e : s.clip.events) {
            if (e.functionName.empty()) {
                error = what + ": an animation event has no function name";
                return false;
            }
            // Both ends count: in a 2 s clip events at 0 and 2 pass, and one at 2.5 fails.
            if (!(std::isfinite(e.time) && e.time >= 0.0f && e.time <= s.clip.length)) {
                error = fmt::format("{}: event '{}' at {} s lies outside the clip (0 to {} s)", what,
                                    e.functionName, e.time, s.clip.length);
                return false;
            }
        }
        for (const AnimatorTransition& t : s.transitions)
            if (!checkTransition(t, s.name)) return false;
    }
    // The text "any state" only fills the place of the source state in messages; it is not looked
    // up.
    for (const AnimatorTransition& t : anyStateTransitions)
        if (!checkTransition(t, "any state")) return false;
    return true;
}

} // namespace Engine
