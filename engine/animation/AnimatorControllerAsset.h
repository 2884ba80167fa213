#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/content/DataAsset.h"

namespace Engine {

template <typename T> class FieldTable;

// An animator controller as content describes it: a data asset file of the animations/ folder,
//
//   {"type": "AnimatorControllerAsset", "fields": {
//     "parameters": [{"name": "Run", "type": "Bool"}, {"name": "RunMode", "type": "Int", "defaultInt": 1}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": {"length": 1, "loop": true,
//                   "events": [{"time": 0.5, "functionName": "Step", "arg": {"intParameter": 2}}]},
//                 "transitions": [{"destination": "Run", "conditions": [{"mode": "If", "parameter":
//                 "Run"}]}]},
//                ...],
//     "anyStateTransitions": [...]}}
//
// Every record reads with its own field table (AnimatorParameter, AnimatorState, AnimationClip,
// AnimationEvent, AnimationEventArg, AnimatorTransition, AnimatorCondition), so a misspelt or
// mistyped field is an error naming it. After the fields the whole controller is validated
// (AnimatorController::Validate): a controller that would be refused by an animator is a content
// error of its file instead (the message names the controller by its "name", or by the file's base
// name when it has none).
//
// The asset is itself the controller that animators run: a std::shared_ptr<AnimatorControllerAsset>
// converts to the std::shared_ptr<const AnimatorController> that Animator::SetController takes, so
// the animators share the loaded asset. They index its states and events when they take it, so it
// must not be changed once an animator uses it. Both bases hold a member called name (the file's is
// DataAsset's private one, read with Name()), so code names the controller's as AnimatorController::name.
class AnimatorControllerAsset final : public DataAsset, public AnimatorController {
public:
    static void Fields(FieldTable<AnimatorControllerAsset>& t);
};

} // namespace Engine
