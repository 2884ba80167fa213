// Fuzzes the loading of a whole level: the input is a level data file of the shipped content folder,
// loaded with everything it names (scene, character groups, their templates) and checked as the game
// checks it. A level that loads must then have a crowd the game can count; any other outcome than a
// load or its error is a fault.
#include "FuzzContentFolder.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Layers.h"
#include "game/common/GameTypes.h"
#include "game/startup/Level.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Loader {
    Fuzz::FuzzContentFolder folder;
    Engine::TypeRegistry types;
    Engine::Layers layers;
    Engine::ContentDatabase database{types, layers};
    Loader() {
        Base::RegisterGameTypes(types);
        if (!database.Open(folder.Root()).empty()) std::abort();
    }
};

Loader& Shared() {
    static Loader loader;
    return loader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Loader& l = Shared();
    constexpr const char* Id = "data/levels/fuzz";
    l.folder.Write(Id, data, size);
    auto level = l.database.LoadData<LevelsData::Level>(Id);
    if (level) {
        const int count = level.value->SpawnCount();
        if (count < 1 || count > LevelsData::Level::MaxCrowd) std::abort();
        for (const LevelsData::SpawnUnit& unit : level.value->spawnUnits)
            if (!unit.Group || unit.Group->CharactersRefs.empty()) std::abort();
    }
    l.database.Unload(Id);
    return 0;
}
