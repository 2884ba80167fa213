/*
 * Finds, parses, checks and caches the JSON assets of one content folder. Open comes first, as it
 * sets the root and reads the project settings; after that an id passes a kind check, Document
 * supplies its parsed file, and the typed object is cached under the id. The Load methods wrap the
 * Require methods, which throw and can be entered again while an asset's references load. Such
 * nested loads share loadDepth and cachedThisLoad, so that they are kept or dropped together.
 * Parsed documents form a separate cache, which a failed load leaves filled.
 */
#include "engine/content/ContentDatabase.h"

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentReader.h"
#include "engine/content/JsonText.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Layers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// AssetIds searches these folders and KindOf names the same five. A folder added only here would
// be listed without a kind; one added only there could be loaded but would not be listed.
const char* const KnownFolders[] = {"templates", "scenes", "materials", "data", "animations"};

std::string BaseName(std::string_view id) {
    auto slash = id.rfind('/');
    return std::string(slash == std::string_view::npos ? id : id.substr(slash + 1));
}

} // namespace

ContentDatabase::ContentDatabase(const TypeRegistry& types, Layers& layers) : types(types), layers(layers) {}

ContentDatabase::~ContentDatabase() = default;

// The caches are keyed by id alone, so they are emptied when the root changes; otherwise an id
// could return an asset of the former folder.
std::string ContentDatabase::Open(std::filesystem::path contentDir) {
    root = std::move(contentDir);
    documents.clear();
    templates.clear();
    scenes.clear();
    data.clear();
    cachedThisLoad.clear();
    // These two tags exist without a project.json; the file can add tags but not remove these.
    tags = {"Untagged", "MainCamera"};
    ignoredCollisions.clear();
    return ReadProject();
}

std::string ContentDatabase::ReadProject() {
    const std::filesystem::path file = root / "project.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "";
    const std::string shown = (root.filename() / "project.json").generic_string();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    if (std::string error = ParseJsonText(text.str(), doc); !error.empty())
        return ContentError{shown, "", "malformed JSON: " + error}.ToString();
    // Fail and Expected throw, so the checks below need no return after them. No database is
    // passed, as the settings refer to no asset.
    ContentReader r(shown, nullptr);
    std::vector<std::pair<std::string, std::string>> ignoredPairs;
    try {
        if (!doc.is_object()) r.Expected("an object with \"layers\" and \"tags\"", doc);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            auto at = r.Enter(it.key());
            if (it.key() == "layers") {
                if (!it->is_object()) r.Expected("an object of layer index to name", *it);
                for (auto l = it->begin(); l != it->end(); ++l) {
                    auto atLayer = r.Enter(l.key());
                    int index = -1;
                    try {
                        std::size_t used = 0;
                        index = std::stoi(l.key(), &used);
                        // stoi stops at the first character it cannot use: "3x" gives 3 with 1 of
                        // 2 characters used, and is refused here. A key without a number, or with
                        // one too large for an int, throws and ends at the same -1.
                        if (used != l.key().size()) index = -1;
                    } catch (const std::exception&) {
                        index = -1;
                    }
                    if (index < 0 || index > 31) r.Fail("a layer index is a number from 0 to 31");
                    if (!l->is_string() || l->get<std::string>().empty()) r.Expected("a layer name", *l);
                    const std::string name = l->get<std::string>();
                    // Naming a layer as it is already named passes; the same name on a second
                    // index is refused, since NameToLayer has one index to give for a name.
                    if (int other = layers.NameToLayer(name); other >= 0 && other != index)
                        r.Fail("the layer name '" + name + "' is already layer " + std::to_string(other));
                    layers.Define(index, name);
                }
            } else if (it.key() == "tags") {
                if (!it->is_array()) r.Expected("an array of tag names", *it);
                for (std::size_t i = 0; i < it->size(); ++i) {
                    auto atTag = r.Enter(i);
                    if (!(*it)[i].is_string() || (*it)[i].get<std::string>().empty())
                        r.Expected("a tag name", (*it)[i]);
                    tags.insert((*it)[i].get<std::string>());
                }
            } else if (it.key() == "ignoredCollisions") {
                if (!it->is_array()) r.Expected("an array of pairs of layer names", *it);
                for (std::size_t i = 0; i < it->size(); ++i) {
                    auto atPair = r.Enter(i);
                    const nlohmann::json& pair = (*it)[i];
                    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                        r.Expected("a pair of layer names", pair);
                    ignoredPairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
                }
            } else {
                r.Fail("unknown project setting (expected \"layers\", \"tags\" and \"ignoredCollisions\")");
            }
        }
        // The pairs name layers, which may come later in the file: resolved once every layer is named.
        auto atPairs = r.Enter("ignoredCollisions");
        for (std::size_t i = 0; i < ignoredPairs.size(); ++i) {
            auto atPair = r.Enter(i);
            const int a = layers.NameToLayer(ignoredPairs[i].first);
            const int b = layers.NameToLayer(ignoredPairs[i].second);
            if (a < 0 || b < 0)
                r.Fail("unknown layer '" + (a < 0 ? ignoredPairs[i].first : ignoredPairs[i].second) + "'");
            ignoredCollisions.emplace_back(a, b);
        }
    } catch (const ContentException& e) {
        return e.error.ToString();
    }
    return "";
}

AssetKind ContentDatabase::KindOf(std::string_view id) {
    if (!IsWellFormed(id)) return AssetKind::Unknown;
    // A well-formed id contains a slash, so find succeeds here: "data/levels/regular" gives
    // "data".
    std::string_view folder = id.substr(0, id.find('/'));
    if (folder == "templates") return AssetKind::Template;
    if (folder == "scenes") return AssetKind::Scene;
    if (folder == "materials" || folder == "data" || folder == "animations") return AssetKind::Data;
    return AssetKind::Unknown;
}

// The caches compare ids as text, so spellings such as "data//x" and "data/./x" are refused; they
// would hold the file of "data/x" a second time.
bool ContentDatabase::IsWellFormed(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.back() == '/' || id.ends_with(".json")) return false;
    if (id.find('\\') != std::string_view::npos || id.find("//") != std::string_view::npos) return false;
    if (id.find('/') == std::string_view::npos) return false;
    // Walks the parts between slashes: "data/../x" gives "data", then "..", which is refused. The
    // checks above leave no empty part.
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t end = id.find('/', start);
        std::string_view part =
            id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Looks only for the file, so an asset that would fail to load still exists. A file system error
// counts as absent.
bool ContentDatabase::Exists(std::string_view id) const {
    if (!IsWellFormed(id)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root / (std::string(id) + ".json"), ec);
}

// A name for messages, not a path to open: with the root "game/content", "data/x" becomes
// "content/data/x.json".
std::string ContentDatabase::FileOf(std::string_view id) const {
    return (root.filename() / (std::string(id) + ".json")).generic_string();
}

std::vector<std::string> ContentDatabase::AssetIds() const {
    std::vector<std::string> ids;
    for (const char* folder : KnownFolders) {
        std::error_code ec;
        const auto dir = root / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            auto rel = std::filesystem::relative(it->path(), root, ec).generic_string();
            // Cuts the 5 characters of ".json": "templates/stand.json" becomes "templates/stand",
            // from which Document builds the file path again.
            ids.push_back(rel.substr(0, rel.size() - 5));
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The returned reference points into the cache, so it must not be used after Unload of this id or
// after Open. A file that fails to open or parse is not cached and is tried again on the next
// call. Once parsed, it is not read again, so a change on disk shows only after Unload or Open.
const nlohmann::json& ContentDatabase::Document(const std::string& id) {
    if (auto it = documents.find(id); it != documents.end()) return it->second;
    const std::string shown = FileOf(id);
    if (!IsWellFormed(id)) throw ContentException({shown, "", "not a well-formed asset id"});
    std::ifstream in(root / (id + ".json"), std::ios::binary);
    if (!in) throw ContentException({shown, "", "no such file"});
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    if (std::string error = ParseJsonText(text.str(), doc); !error.empty())
        throw ContentException({shown, "", "malformed JSON: " + error});
    return documents.emplace(id, std::move(doc)).first->second;
}

// Runs one load, which may start others, and lets the outermost decide what stays cached. If
// template A loads data B and A then fails, both ids are in the list and both are erased, since B
// may refer back to A. Assets cached by earlier loads are not in the list and stay. It must stand
// above its callers, because its return type is deduced from the body.
template <typename F> auto ContentDatabase::Transaction(F&& load) {
    ++loadDepth;
    try {
        auto result = load();
        if (--loadDepth == 0) cachedThisLoad.clear();
        return result;
    } catch (...) {
        // A nested failure only lowers the depth; the list is left for the outermost load, which
        // the rethrown exception can still reach.
        if (--loadDepth == 0) {
            for (const std::string& id : cachedThisLoad) {
                templates.erase(id);
                scenes.erase(id);
                data.erase(id);
            }
            cachedThisLoad.clear();
        }
        throw;
    }
}

std::shared_ptr<const ObjectTemplate> ContentDatabase::RequireTemplate(const std::string& id) {
    if (auto it = templates.find(id); it != templates.end()) return it->second;
    return Transaction([&] {
        if (KindOf(id) != AssetKind::Template)
            throw ContentException({FileOf(id), "", "not a template (templates live in templates/)"});
        const nlohmann::json& doc = Document(id);
        auto t = std::make_shared<const ObjectTemplate>(id, FileOf(id), doc);
        templates[id] = t;
        cachedThisLoad.push_back(id);
        // Cached before the check, so that fields referring back to this template get it; an
        // instance of it inside itself is refused by the builder.
        ContentBuilder(*this).Check(*t);
        return t;
    });
}

std::shared_ptr<const SceneAsset> ContentDatabase::RequireScene(const std::string& id) {
    if (auto it = scenes.find(id); it != scenes.end()) return it->second;
    return Transaction([&] {
        if (KindOf(id) != AssetKind::Scene)
            throw ContentException({FileOf(id), "", "not a scene (scenes live in scenes/)"});
        const nlohmann::json& doc = Document(id);
        ContentReader r(FileOf(id), this);
        if (!doc.is_object()) r.Expected("a scene {\"objects\": [...]}", doc);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") {
                auto at = r.Enter(it.key());
                r.Fail("unknown entry of a scene (expected \"objects\")");
            }
        }
        // A scene without "objects" is an empty scene. value() returns a copy, so moving it into
        // the scene leaves the cached document intact.
        nlohmann::json objects = doc.value("objects", nlohmann::json::array());
        auto scene = std::make_shared<const SceneAsset>(id, FileOf(id), BaseName(id), std::move(objects));
        ContentBuilder(*this).Check(*scene);
        // Unlike templates and data assets, a scene enters the cache only after its check has
        // passed.
        scenes[id] = scene;
        cachedThisLoad.push_back(id);
        return scene;
    });
}

// Callers of the same id share one mutable object, so a change made through one pointer is seen by
// the other holders.
std::shared_ptr<DataAsset> ContentDatabase::RequireData(const std::string& id) {
    if (auto it = data.find(id); it != data.end()) return it->second;
    return Transaction([&] {
        if (KindOf(id) != AssetKind::Data)
            throw ContentException(
                {FileOf(id), "", "not a data asset (they live in data/, materials/ and animations/)"});
        const nlohmann::json& doc = Document(id);
        ContentReader r(FileOf(id), this);
        if (!doc.is_object()) r.Expected("a data asset {\"type\": ..., \"fields\": {...}}", doc);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "type" && it.key() != "fields") {
                auto at = r.Enter(it.key());
                r.Fail("unknown entry of a data asset (expected \"type\" and \"fields\")");
            }
        }
        // The document is const, and indexing a const object by key requires the key to exist.
        if (!doc.contains("type")) r.Expected("a data asset {\"type\": ..., \"fields\": {...}}", doc);
        const TypeInfo* info = nullptr;
        {
            auto at = r.Enter("type");
            const nlohmann::json& type = doc["type"];
            if (!type.is_string()) r.Expected("a data asset type name", type);
            info = types.Find(type.get<std::string>());
            if (!info || info->kind != TypeKind::DataAsset)
                r.Fail("unknown data asset type '" + type.get<std::string>() +
                       "' (known: " + types.Names(TypeKind::DataAsset) + ")");
        }
        std::shared_ptr<DataAsset> asset = info->createData();
        // Set before the object is cached, so that an asset which gets it during the field read
        // already sees its id and name.
        asset->assetId = id;
        asset->name = BaseName(id);
        // Cached before its fields are read, so that assets referring back to it get this object.
        data[id] = asset;
        cachedThisLoad.push_back(id);
        // Without "fields" every field keeps its default, and the type's checks still run: a level of
        // no fields at all is as unplayable as one whose spawn list is empty.
        {
            auto at = r.Enter("fields");
            info->readData(*asset, doc.contains("fields") ? doc["fields"] : nlohmann::json::object(), r);
        }
        return asset;
    });
}

// Reads the type name without creating the asset or checking that the type is known, so it starts
// no nested load. It throws like Document when the file is missing or malformed, and leaves the
// parsed file cached.
std::string ContentDatabase::PeekDataType(const std::string& id) {
    const nlohmann::json& doc = Document(id);
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) return "";
    return doc["type"].get<std::string>();
}

// A ContentException becomes a null asset with an error text; other exceptions pass through. The
// two methods below do the same.
ContentResult<const ObjectTemplate> ContentDatabase::LoadTemplate(std::string_view id) {
    try {
        return {RequireTemplate(std::string(id)), ""};
    } catch (const ContentException& e) {
        return {nullptr, e.error.ToString()};
    }
}

ContentResult<const SceneAsset> ContentDatabase::LoadScene(std::string_view id) {
    try {
        return {RequireScene(std::string(id)), ""};
    } catch (const ContentException& e) {
        return {nullptr, e.error.ToString()};
    }
}

ContentResult<DataAsset> ContentDatabase::LoadData(std::string_view id) {
    try {
        return {RequireData(std::string(id)), ""};
    } catch (const ContentException& e) {
        return {nullptr, e.error.ToString()};
    }
}

// Holders of the asset keep their object alive, but the next load makes a new one, separate from
// theirs. The document goes too, so that load reads the file again. Assets this one refers to stay
// cached.
void ContentDatabase::Unload(std::string_view id) {
    const std::string key(id);
    templates.erase(key);
    scenes.erase(key);
    data.erase(key);
    documents.erase(key);
}

// A parsed document alone does not count, as after PeekDataType. A template or data asset already
// counts while its own load is still running.
bool ContentDatabase::IsLoaded(std::string_view id) const {
    const std::string key(id);
    return templates.contains(key) || scenes.contains(key) || data.contains(key);
}

bool ContentDatabase::HasTag(std::string_view tag) const {
    return tags.contains(tag);
}

std::string ContentDatabase::TagNames() const {
    std::string out;
    for (auto& t : tags)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

} // namespace Engine
