/*
 * Turns an animation event into a call of a registered operation on a component. Call looks the
 * operation up by the receiver's dynamic type, binds the argument through the content reader and
 * runs the resulting callable. Since an event does not say which kind of argument is meant, the
 * first call tries the forms in turn, and the index found is reused by later events for that type
 * and name.
 */
#include "engine/animation/AnimationEventCalls.h"

#include "engine/content/ContentReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>
#include <typeinfo>

namespace Engine {

namespace {
constexpr int FormCount = 4;

nlohmann::json Form(int form, const AnimationEventArg& arg) {
    switch (form) {
    case 0:
        return arg.stringParameter;
    case 1:
        return arg.floatParameter; // a JSON float: integer and enum readers refuse it
    case 2:
        return arg.intParameter;
    default:
        return arg.intParameter != 0;
    }
}
} // namespace

AnimationEventCalls::Result AnimationEventCalls::Call(const TypeRegistry& types, Component& receiver,
                                                      std::string_view functionName,
                                                      const AnimationEventArg& arg, Log& log,
                                                      std::string_view who) {
    const TypeInfo* info = types.Find(std::type_index(typeid(receiver)));
    const TypeInfo::Method* method = info ? info->FindMethod(functionName) : nullptr;
    if (!method) return Result::NoOperation;
    // The binders report a value they cannot read through the reader, as content errors.
    ContentReader reader("animation event", nullptr);
    if (method->arity == 0) {
        if (auto call = method->bind(receiver, nullptr, reader)) call();
        return Result::Called;
    }
    // The key copies the name, because the view may not outlive this call.
    std::pair<const TypeInfo*, std::string> key(info, functionName);
    auto known = forms.find(key);
    if (known != forms.end()) {
        if (known->second < 0) return Result::Refused;
        // The form is right for the operation's kind; a value it still refuses (an enum number it
        // does not declare) is this event's fault.
        const nlohmann::json value = Form(known->second, arg);
        try {
            if (auto call = method->bind(receiver, &value, reader)) call();
            return Result::Called;
        } catch (const ContentException& e) {
            log.Warning("Animator on '{}': the operation '{}' of {} refused the event's argument: {}", who,
                        functionName, info->name, e.error.message);
            return Result::Refused;
        }
    }
    // For an int operation with intParameter 7, forms 0 and 1 are refused and form 2 binds, so
    // index 2 is stored and the next event skips the search.
    for (int form = 0; form < FormCount; ++form) {
        const nlohmann::json value = Form(form, arg);
        std::function<void()> call;
        try {
            call = method->bind(receiver, &value, reader);
        } catch (const ContentException&) {
            continue;
        }
        // Storing and calling sit outside the try, so a ContentException thrown by the operation
        // itself is not taken for a refused form.
        forms[key] = form;
        if (call) call();
        return Result::Called;
    }
    // Later events stop at the lookup above, which is why the warning appears once.
    forms[key] = -1;
    log.Warning(
        "Animator on '{}': the operation '{}' of {} takes an argument that an animation event cannot give",
        who, functionName, info->name);
    return Result::Refused;
}

} // namespace Engine
