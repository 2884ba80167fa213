/*
 * Declares how controller content maps to members: the enumerator names, then the fields of each
 * nested type, up to the asset that holds them. Two checks go with the tables: one refuses a
 * parameter default that does not suit its type, the other puts the whole controller through
 * AnimatorController::Validate and reports its error. Ranges and references by name are left to
 * Validate, so the nested tables do not check them.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include "engine/content/FieldTable.h"

#include <string>

namespace Engine {

void EnumNames(EnumTable<AnimatorParameterType>& t) {
    t.Value("Float", AnimatorParameterType::Float)
        .Value("Int", AnimatorParameterType::Int)
        .Value("Bool", AnimatorParameterType::Bool)
        .Value("Trigger", AnimatorParameterType::Trigger);
}

// A new mode needs an entry here and a case in both ConditionFits and Animator::ConditionsHold,
// where a mode without one fails.
void EnumNames(EnumTable<AnimatorConditionMode>& t) {
    t.Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
}

namespace {
// Spelled as in EnumNames above, so that the error text and the table use the same type names.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Int:
        return "Int";
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}
} // namespace

// A default of another kind than the parameter's would be silently ignored by the animator, so it
// is refused: a float takes defaultFloat, an int defaultInt, a bool defaultBool, a trigger none.
void AnimatorParameter::Fields(FieldTable<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool)
        .Check([](const AnimatorParameter& p, ContentReader& r) {
            // Only the first misplaced default is named: a Bool with defaultFloat 1 and defaultInt
            // 3 reports defaultFloat. A misplaced 0 or false passes, as it cannot be told from an
            // unused field.
            const char* misplaced = nullptr;
            if (p.defaultFloat != 0.0f && p.type != AnimatorParameterType::Float)
                misplaced = "defaultFloat";
            else if (p.defaultInt != 0 && p.type != AnimatorParameterType::Int)
                misplaced = "defaultInt";
            else if (p.defaultBool && p.type != AnimatorParameterType::Bool)
                misplaced = "defaultBool";
            if (misplaced)
                r.Fail("parameter '" + p.name + "' is of type " + TypeName(p.type) + ": " + misplaced +
                       " does not apply to it");
        });
}

void AnimatorCondition::Fields(FieldTable<AnimatorCondition>& t) {
    // parameterIndex is not a field, because Validate derives it from the parameter's name.
    t.Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Fields(FieldTable<AnimatorTransition>& t) {
    // The destination is given as a name; Validate turns it into destinationIndex, which is not a
    // field.
    t.Field("destination", &AnimatorTransition::destination)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("offset", &AnimatorTransition::offset)
        .Field("duration", &AnimatorTransition::duration)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimationEventArg::Fields(FieldTable<AnimationEventArg>& t) {
    t.Field("floatParameter", &AnimationEventArg::floatParameter)
        .Field("intParameter", &AnimationEventArg::intParameter)
        .Field("stringParameter", &AnimationEventArg::stringParameter);
}

void AnimationEvent::Fields(FieldTable<AnimationEvent>& t) {
    // The time is in seconds from the clip's start, and Validate keeps it within the clip's
    // length.
    t.Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("arg", &AnimationEvent::arg);
}

void AnimationClip::Fields(FieldTable<AnimationClip>& t) {
    // Events may be listed in any order, since each animator sorts its own indices by time.
    t.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
}

void AnimatorState::Fields(FieldTable<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorControllerAsset::Fields(FieldTable<AnimatorControllerAsset>& t) {
    t.Field("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
        .Field("defaultState", &AnimatorController::defaultState)
        .Check([](const AnimatorControllerAsset& asset, ContentReader& r) {
            const AnimatorController& controller = asset;
            std::string error;
            if (!controller.name.empty()) {
                // Runs on the asset itself, so the indices that Validate finds are stored in it.
                if (!controller.Validate(error)) r.Fail(error);
                return;
            }
            // Validated as a copy so that the message can name it after its file (load-time cost only).
            AnimatorController named = controller;
            named.name = asset.Name();
            if (!named.Validate(error)) r.Fail(error);
        });
}

} // namespace Engine
