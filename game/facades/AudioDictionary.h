#pragma once

#include "game/common/SerializableDictionary.h"
#include "game/facades/AudioEventReference.h"

#include <string>

namespace Audio {

// Sound event name → the bank's event it posts.
class AudioDictionary : public SerializableDictionary<std::string, AudioEventReference> {};

} // namespace Audio
