#pragma once

#include <cstdint>

namespace CharactersLogic {

// Small ids for the agents' object names. Process-wide, like the rest of the game's static state.
class IDGenerator {
public:
    // The next id: the counter goes 1, 2, ... 255, 0, 1, ... (wraps from 255 to 0).
    static std::uint8_t GenerateNext() { return ++_buffer; }
    static void ResetForTests() { _buffer = 0; }

private:
    static inline std::uint8_t _buffer = 0;
};

} // namespace CharactersLogic
