/*
 * Folds the running level's state into one 64-bit number and reports it on chosen damage ticks.
 * Update notices a new roster, restarts the tick count and hooks a listener to the roster's damage
 * event; the listener calls Compute and hands the value to the stream and to onChecksum. Compute
 * reads the roster that Update last stored, so Update has to run before it.
 */
#include "app/headless/SimulationHash.h"

#include "engine/Context.h"
#include "game/characters/CharacterController.h"
#include "game/characters/CharactersBase.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"

#include <bit>
#include <fmt/format.h>
#include <ostream>

namespace App {

namespace {

// 64-bit FNV-1a over the values fed in.
class Fnv {
public:
    void Add(std::uint64_t value) {
        // Shifting takes the low byte first, so the result does not depend on the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t SimulationHash::Compute() const {
    const CharactersLogic::CharactersBase* r = roster.Get();
    if (!r) return 0;
    Fnv h;
    for (const auto& [id, handle] : r->Characters) {
        const CharactersLogic::CharacterController* c = handle.Get();
        if (!c) {
            // A handle that no longer resolves still feeds a value, so a missing character is not
            // silently passed over.
            h.Add(std::uint64_t{0xdead});
            continue;
        }
        const Engine::Vector3 p = c->GetTransform().Position();
        h.Add(p.x);
        h.Add(p.y);
        h.Add(p.z);
        h.Add(c->lives);
        h.Add(static_cast<std::uint64_t>(c->active));
    }
    h.Add(static_cast<std::uint64_t>(r->counter));
    h.Add(static_cast<std::uint64_t>(r->Lives()));
    if (LevelsData::LevelLoader* loader = LevelsData::LevelLoader::Loader.Get())
        h.Add(static_cast<std::uint64_t>(loader->Money().MoneyAmount()));
    return h.Value();
}

void SimulationHash::Update() {
    // The roster is followed even when nothing is printed, so Compute works at the end of any run.
    CharactersLogic::CharactersBase* current = CharactersLogic::CharactersBase::Instance.Get();
    if (!current || current == roster.Get()) return;
    roster = current;
    ticks = 0;
    ++level;
    // This also keeps a zero interval away from the modulo in the listener.
    if (every <= 0) return;
    Engine::Handle<CharactersLogic::CharactersBase> h(current);
    current->OnApplyDamage.AddListener(current, [this, h] {
        // The roster test comes first, so a replaced roster neither counts nor prints. With every
        // = 50, ticks 50 and 100 print.
        if (h.Get() != roster.Get() || ++ticks % every != 0) return;
        const std::uint64_t value = Compute();
        out << fmt::format("hash level {0} tick {1}: {2:016x}", level, ticks, value) << std::endl;
        if (onChecksum) onChecksum(level, ticks, value);
    });
}

} // namespace App
