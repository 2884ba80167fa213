/*
 * Checks each name against the loaded banks before it changes anything, then keeps the result:
 * global states and parameters here, per-object values in the object's SoundEmitter. A post runs
 * through the event lookup, the emitter, the event's action on the mute and pause flags, the
 * history and finally the play hook. Banks are searched in loading order, so a bank must be loaded
 * before its names can be used.
 */
#include "platform/sound/SoundEngine.h"

#include "engine/Context.h"
#include "platform/sound/SoundEmitter.h"
#include "platform/sound/SoundListener.h"

#include <algorithm>

namespace Platform {

SoundEngine::SoundEngine(Engine::Context& ctx) : ctx(ctx) {
    ctx.services.Provide<SoundEngine>(this);
}

SoundEngine::~SoundEngine() {
    // Withdraws only its own registration; if another engine has been provided since, that one
    // stays.
    if (ctx.services.Find<SoundEngine>() == this) ctx.services.Withdraw<SoundEngine>();
}

std::optional<std::string> SoundEngine::LoadBank(const std::filesystem::path& file) {
    std::string error;
    // The name is known only after parsing, so a broken file is an error even when its bank is
    // already loaded.
    auto bank = SoundBank::Load(file, error);
    if (!bank) {
        ctx.log.Error("[Sound] {}", error);
        return error;
    }
    AddBank(std::move(*bank));
    return std::nullopt;
}

void SoundEngine::AddBank(SoundBank bank) {
    if (IsBankLoaded(bank.Name())) {
        ctx.log.Info("[Sound] bank '{}' is already loaded", bank.Name());
        return;
    }
    // Logged before the move, which may leave the bank's name and event list empty.
    ctx.log.Info("[Sound] bank '{}' loaded ({} events)", bank.Name(), bank.EventNames().size());
    banks.push_back(std::move(bank));
}

bool SoundEngine::UnloadBank(std::string_view bankName) {
    const auto found =
        std::find_if(banks.begin(), banks.end(), [&](const SoundBank& b) { return b.Name() == bankName; });
    if (found == banks.end()) {
        ctx.log.Warning("[Sound] cannot unload bank '{}': it is not loaded", bankName);
        return false;
    }
    // Values already set under this bank's names stay stored; Rtpc gives nothing for a parameter
    // as long as no other loaded bank defines it.
    banks.erase(found);
    return true;
}

bool SoundEngine::IsBankLoaded(std::string_view bankName) const {
    return std::any_of(banks.begin(), banks.end(), [&](const SoundBank& b) { return b.Name() == bankName; });
}

// When several banks define the event, the one loaded first decides its action.
std::optional<SoundEventAction> SoundEngine::FindEvent(std::string_view name) const {
    for (const SoundBank& bank : banks)
        if (auto action = bank.FindEvent(name)) return action;
    return std::nullopt;
}

// The pointer leads into an element of banks, so it must not be kept across AddBank or UnloadBank.
const SoundBank::Parameter* SoundEngine::FindParameter(std::string_view name) const {
    for (const SoundBank& bank : banks)
        if (const auto* p = bank.FindParameter(name)) return p;
    return nullptr;
}

// The text in what only serves the warning. Callers check their names first, so an unknown name
// never adds a component to an object.
SoundEmitter* SoundEngine::EmitterFor(Engine::GameObject& object, std::string_view what) {
    if (object.IsDestroyed()) {
        ctx.log.Warning("[Sound] {} on '{}' ignored: the object is being destroyed", what, object.Name());
        return nullptr;
    }
    if (auto* emitter = object.GetComponent<SoundEmitter>()) return emitter;
    return object.AddComponent<SoundEmitter>();
}

std::uint32_t SoundEngine::PostEvent(std::string_view eventName, Engine::GameObject& object) {
    const auto action = FindEvent(eventName);
    if (!action) {
        ctx.log.Warning("[Sound] unknown event '{}' posted on '{}'{}; ignored", eventName, object.Name(),
                        banks.empty() ? " (no bank is loaded)" : "");
        return 0;
    }
    // Comes before the action so that a post on an object being destroyed cannot change the mute
    // or pause flags.
    if (!EmitterFor(object, fmt::format("event '{}'", eventName))) return 0;
    switch (*action) {
    case SoundEventAction::None:
        break;
    case SoundEventAction::Mute:
        muted = true;
        break;
    case SoundEventAction::Unmute:
        muted = false;
        break;
    case SoundEventAction::Pause:
        paused = true;
        break;
    case SoundEventAction::Resume:
        paused = false;
        break;
    }
    SoundPost post;
    post.eventName = std::string(eventName);
    post.objectName = object.Name();
    post.frame = ctx.time.FrameCount();
    post.object = &object;
    // Ids start at 1, which leaves 0 to mean a rejected post.
    post.playingId = nextPlayingId++;
    // Read after the action took effect: a mute event is itself inaudible, while an unmute event
    // is audible unless sound is paused.
    post.audible = !muted && !paused;
    // Inaudible posts are recorded too. The 2048th entry triggers the trimming below, which leaves
    // the latest 1024.
    posts.push_back(post);
    // A recent history: past twice the limit the older half goes (amortised constant cost).
    if (posts.size() >= 2 * KeptPosts) posts.erase(posts.begin(), posts.end() - KeptPosts);
    // The hook gets the local post, not the element in posts, so a hook that posts again or clears
    // the history does not invalidate its argument.
    if (post.audible && playHook) playHook(post);
    return post.playingId;
}

bool SoundEngine::SetState(std::string_view group, std::string_view state) {
    // Group and state must occur together in one bank, but banks add up: if one lists Music with
    // Default and another Music with Battle, both states are accepted.
    const bool known =
        std::any_of(banks.begin(), banks.end(), [&](const SoundBank& b) { return b.HasState(group, state); });
    if (!known) {
        // Only chooses the warning: a wrong state in a known group or a wrong group.
        const bool groupKnown = std::any_of(banks.begin(), banks.end(),
                                            [&](const SoundBank& b) { return b.HasStateGroup(group); });
        if (groupKnown)
            ctx.log.Warning("[Sound] unknown state '{}' of group '{}'; ignored", state, group);
        else
            ctx.log.Warning("[Sound] unknown state group '{}'; ignored", group);
        return false;
    }
    states.insert_or_assign(std::string(group), std::string(state));
    return true;
}

// The view refers to the stored string; setting the group again may invalidate it.
std::string_view SoundEngine::State(std::string_view group) const {
    const auto found = states.find(group);
    return found == states.end() ? std::string_view() : std::string_view(found->second);
}

bool SoundEngine::SetSwitch(std::string_view group, std::string_view value, Engine::GameObject& object) {
    const bool known = std::any_of(banks.begin(), banks.end(),
                                   [&](const SoundBank& b) { return b.HasSwitch(group, value); });
    if (!known) {
        const bool groupKnown = std::any_of(banks.begin(), banks.end(),
                                            [&](const SoundBank& b) { return b.HasSwitchGroup(group); });
        if (groupKnown) {
            ctx.log.Warning("[Sound] unknown switch '{}' of group '{}' on '{}'; ignored", value, group,
                            object.Name());
        } else {
            ctx.log.Warning("[Sound] unknown switch group '{}' on '{}'; ignored", group, object.Name());
        }
        return false;
    }
    SoundEmitter* emitter = EmitterFor(object, fmt::format("switch '{}'", group));
    if (!emitter) return false;
    emitter->SetSwitchValue(group, value);
    return true;
}

// Reading does not add an emitter; an object without one reads like a switch that was never set.
std::string_view SoundEngine::Switch(std::string_view group, const Engine::GameObject& object) const {
    const auto* emitter = object.GetComponent<SoundEmitter>();
    return emitter ? emitter->Switch(group) : std::string_view();
}

bool SoundEngine::SetRtpc(std::string_view name, float value, Engine::GameObject* object) {
    const auto* parameter = FindParameter(name);
    if (!parameter) {
        ctx.log.Warning("[Sound] unknown parameter '{}'; ignored", name);
        return false;
    }
    // With a range of 0 to 1, a value of 1.7 is stored as 1. Later reads return the clamped
    // number.
    const float clamped = std::clamp(value, parameter->min, parameter->max);
    if (!object) {
        globalRtpcs.insert_or_assign(std::string(name), clamped);
        return true;
    }
    SoundEmitter* emitter = EmitterFor(*object, fmt::format("parameter '{}'", name));
    if (!emitter) return false;
    emitter->SetRtpcValue(name, clamped);
    return true;
}

std::optional<float> SoundEngine::Rtpc(std::string_view name, const Engine::GameObject* object) const {
    const auto* parameter = FindParameter(name);
    // Checked before the stored values, so a value left over from an unloaded bank is not
    // reported.
    if (!parameter) return std::nullopt;
    if (object)
        if (const auto* emitter = object->GetComponent<SoundEmitter>())
            if (auto value = emitter->Rtpc(name)) return value;
    if (const auto found = globalRtpcs.find(name); found != globalRtpcs.end()) return found->second;
    return parameter->defaultValue;
}

std::vector<SoundListener*> SoundEngine::ListenersOf(const Engine::GameObject& object) const {
    std::vector<SoundListener*> out;
    if (const auto* emitter = object.GetComponent<SoundEmitter>())
        for (const auto& handle : emitter->OwnListeners())
            if (handle.IsAlive()) out.push_back(handle.Get());
    // Dead handles were skipped above, so an object whose own listeners are all gone is heard by
    // the default ones again.
    if (!out.empty()) return out;
    for (SoundListener* listener : ctx.world.FindObjectsOfType<SoundListener>())
        if (listener->IsDefault() && listener->IsActiveAndEnabled()) out.push_back(listener);
    return out;
}

} // namespace Platform
