/*
 * Runs a content folder through a ContentDatabase of its own and turns what goes wrong into
 * printed lines and a result of 0 or 1. The order is project settings, then the assets by sorted
 * id, then the caller's folder check, with one error count running through them. A fault does not
 * end the run, except when the folder itself is missing.
 */
#include "engine/content/CheckContent.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Layers.h"

#include <system_error>

namespace Engine {

int CheckContent(const std::filesystem::path& contentDir, const TypeRegistry& types, std::ostream& out,
                 const ContentFolderCheck& folderCheck, const std::vector<std::string>& skippedPrefixes) {
    // Declared before the database, which is handed a reference to it and fills it from
    // project.json.
    Layers layers;
    ContentDatabase database(types, layers);
    int errors = 0;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        out << contentDir.generic_string() << ": no such content folder\n";
        return 1;
    }
    if (std::string e = database.Open(contentDir); !e.empty()) {
        out << e << '\n';
        ++errors;
    }
    std::vector<std::string> ids = database.AssetIds();
    // Prefixes are compared as plain text: "data/level" also skips "data/levels/regular".
    std::erase_if(ids, [&](const std::string& id) {
        for (const std::string& prefix : skippedPrefixes)
            if (id.starts_with(prefix)) return true;
        return false;
    });
    for (const std::string& id : ids) {
        std::string error;
        switch (ContentDatabase::KindOf(id)) {
        case AssetKind::Template:
            error = database.LoadTemplate(id).error;
            break;
        case AssetKind::Scene:
            error = database.LoadScene(id).error;
            break;
        case AssetKind::Data:
            error = database.LoadData(id).error;
            break;
        // Reached by a file such as templates/a.json.json, whose id "templates/a.json" still ends
        // in ".json".
        case AssetKind::Unknown:
            error = database.FileOf(id) + ": not a well-formed asset id";
            break;
        }
        if (!error.empty()) {
            out << error << '\n';
            ++errors;
        }
    }
    // Tested after the skipping, so a folder whose files are all skipped fails as well.
    if (ids.empty()) {
        out << contentDir.generic_string()
            << ": no content (no asset file in templates/, scenes/, materials/, "
            << "data/ or animations/)\n";
        ++errors;
    }
    if (folderCheck) {
        for (const std::string& error : folderCheck(database)) {
            out << error << '\n';
            ++errors;
        }
    }
    out << "content check: " << ids.size() << " asset files, " << errors
        << (errors == 1 ? " error" : " errors") << '\n';
    return errors == 0 ? 0 : 1;
}

int CheckContent(const std::filesystem::path& contentDir, std::ostream& out) {
    TypeRegistry types;
    return CheckContent(contentDir, types, out);
}

} // namespace Engine
