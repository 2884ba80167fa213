#pragma once

#include "game/common/SerializableDictionary.h"

#include <string>

namespace UI {

// A skill name → the uses a grant adds to its count.
class SkillUsesDictionary : public SerializableDictionary<std::string, int> {};

} // namespace UI
