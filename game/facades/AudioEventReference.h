#pragma once

#include <string>

namespace Audio {

// A reference to an event of the sound bank, by the event's name in the bank.
struct AudioEventReference {
    std::string eventName;
    bool operator==(const AudioEventReference&) const = default;
};

} // namespace Audio
