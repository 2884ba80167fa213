#pragma once

#include "engine/content/FieldTable.h"

#include <string>

namespace Audio {

// A reference to an event of the sound bank, by the event's name in the bank.
struct AudioEventReference {
    std::string eventName;
    bool operator==(const AudioEventReference&) const = default;

    static void Fields(Engine::FieldTable<AudioEventReference>& t) {
        t.Field("eventName", &AudioEventReference::eventName);
    }
};

} // namespace Audio
