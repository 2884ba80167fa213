#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string>

namespace Platform {

// One event that the sound engine accepted: what was posted, on which object, in which frame.
struct SoundPost {
    std::string eventName;
    std::string objectName;
    std::int64_t frame = 0;
    Engine::Handle<Engine::GameObject> object;
    // Increases by one with every accepted post, from 1.
    std::uint32_t playingId = 0;
    // False while the engine is muted or paused: the post is recorded but nothing would be heard.
    bool audible = true;
};

} // namespace Platform
