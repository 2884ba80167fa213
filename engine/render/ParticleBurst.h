#pragma once

namespace Engine {

template <typename T> class FieldTable;

// A number of particles emitted at once, `time` seconds into each pass of an effect, repeated
// `cycles` times `interval` seconds apart (cycles 0: repeated for the whole pass). Repetitions at or
// after the effect's duration are not emitted.
struct ParticleBurst {
    static void Fields(FieldTable<ParticleBurst>& t);
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

} // namespace Engine
