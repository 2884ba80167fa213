#pragma once

#include "engine/animation/AnimationEventArg.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Component;
class Log;
class TypeRegistry;
struct TypeInfo;

// Calls, for an animation event, the operation of that name that the receiver's component type
// declares in its field table (FieldTable::Method) and the type registry knows, the way content
// event lists call them. The receiver's exact type must be registered.
//
// An operation without argument is called as it is. One with an argument gets the event's argument
// in the first form its field kind accepts, in this order: the string, the float, the int, the int
// as a bool (so a float operation takes floatParameter, an int or numbered enum one intParameter, a
// string or named enum one stringParameter). The form found is kept per operation, so only the first
// call of each operation may try the others; an operation that takes none of them (a record, a
// handle) is refused with one warning.
class AnimationEventCalls {
public:
    enum class Result {
        NoOperation, // the type is not registered or has no such operation
        Called,
        Refused, // the operation exists but cannot take the event's argument (warned once)
    };

    // `who` names the animator's object in the warning.
    Result Call(const TypeRegistry& types, Component& receiver, std::string_view functionName,
                const AnimationEventArg& arg, Log& log, std::string_view who);

private:
    // Per type and operation name: the form of the argument that worked (index into the tried
    // forms), or −1 when none does.
    std::map<std::pair<const TypeInfo*, std::string>, int> forms;
};

} // namespace Engine
