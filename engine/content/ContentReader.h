#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentError.h"
#include "engine/core/Layers.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class ContentDatabase;
class DataAsset;
class ObjectTemplate;
struct BuildNode;
struct BuildScope;
struct TypeInfo;

// The state of reading one content file: which file, where in it (a JSON pointer kept as a stack of
// segments), and the services that values need (asset ids, layers, the objects of the same file).
// Every reading error goes through Fail, which throws a ContentException naming the file, the path
// and what was expected; the load that started the read catches it.
class ContentReader {
public:
    // `database` may be null for values that need no assets; `scope` is set while a file's objects are
    // being built; `live` says whether objects exist (a live build) or are only being checked.
    ContentReader(std::string file, ContentDatabase* database, BuildScope* scope = nullptr,
                  bool live = false);

    class PathScope {
    public:
        PathScope(ContentReader& r, std::size_t depth) : reader(&r), depth(depth) {}
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        ~PathScope() { reader->path.resize(depth); }

    private:
        ContentReader* reader;
        std::size_t depth;
    };
    [[nodiscard]] PathScope Enter(std::string_view key);
    [[nodiscard]] PathScope Enter(std::size_t index);
    // "/components/1/fields/avoidLevel" (JSON pointer escaping included).
    std::string Path() const;
    std::vector<std::string> SavePath() const { return path; }
    void RestorePath(std::vector<std::string> saved) { path = std::move(saved); }
    const std::string& File() const { return file; }

    [[noreturn]] void Fail(std::string message) const;
    // "expected <what>, got <value>".
    [[noreturn]] void Expected(std::string_view what, const nlohmann::json& got) const;
    // A short JSON rendering of a value for messages ("three" quoted, long values cut).
    static std::string Describe(const nlohmann::json& value);

    bool Live() const { return live; }
    ContentDatabase* Database() const { return database; }
    BuildScope* Scope() const { return scope; }
    void SetScope(BuildScope* value) { scope = value; }

    // --- used by the value readers
    // An object of the same file: a path of names from a root ("Canvas/Panel/Button"), "#id", or
    // {"path": ...} / {"id": ...}. Null gives nullptr; anything that names no object fails.
    BuildNode* ResolveNode(const nlohmann::json& reference);
    // The registered name of a type, or a readable fallback.
    std::string TypeName(std::type_index type) const;
    const TypeInfo& ComponentType(const nlohmann::json& name);
    int ReadLayer(const nlohmann::json& value);
    LayerMask ReadLayerMask(const nlohmann::json& value);
    // Checks an asset id string (null or "" give ""), that its file exists and is of the kind; for
    // data assets also that the file's type passes `isA`. `what` names the expectation ("a template
    // asset id").
    std::string ReadAssetId(const nlohmann::json& value, AssetKind kind,
                            const std::function<bool(const DataAsset&)>& isA, std::string_view what);
    // Loads the referenced asset now (a direct reference); empty for null.
    std::shared_ptr<DataAsset> LoadData(const nlohmann::json& value,
                                        const std::function<bool(const DataAsset&)>& isA,
                                        std::string_view what);
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const nlohmann::json& value);

private:
    std::string file;
    ContentDatabase* database;
    BuildScope* scope;
    bool live;
    std::vector<std::string> path;
};

} // namespace Engine
