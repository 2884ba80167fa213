// Fuzzes the content reader with one document, read as a template, as a data asset and as a scene
// of the shipped content folder (so that its references to shipped assets resolve). Every failure
// must come back as the load's error: an exception, a crash or a sanitizer report is a fault.
#include "FuzzContentFolder.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Layers.h"
#include "game/common/GameTypes.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Reader {
    Fuzz::FuzzContentFolder folder;
    Engine::TypeRegistry types;
    Engine::Layers layers;
    Engine::ContentDatabase database{types, layers};
    Reader() {
        Base::RegisterGameTypes(types);
        if (!database.Open(folder.Root()).empty()) std::abort();
    }
};

Reader& Shared() {
    static Reader reader;
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader& r = Shared();
    for (const char* id : {"templates/fuzz", "data/fuzz", "scenes/fuzz"}) {
        r.folder.Write(id, data, size);
        switch (Engine::ContentDatabase::KindOf(id)) {
        case Engine::AssetKind::Template:
            (void)r.database.LoadTemplate(id);
            break;
        case Engine::AssetKind::Scene:
            (void)r.database.LoadScene(id);
            break;
        default:
            (void)r.database.LoadData(id);
            break;
        }
        r.database.Unload(id);
    }
    return 0;
}
