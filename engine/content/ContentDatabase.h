#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentResult.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneAsset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Layers;
class TypeRegistry;

// The content folder of a run: finds files by asset id, reads and checks them, and keeps what it
// loaded so that every reference to an id shares one asset. Loads are synchronous (the asset loader
// spreads them over frames). A load checks the whole file, field values and references included,
// and fails with one message; nothing half-read is kept.
//
// project.json at the top of the folder names the project's layers ({"8": "Stand", ...}, defined in
// the context's Layers), tags (["Character", ...]; "Untagged" and "MainCamera" always exist) and the
// pairs of layers that never collide ([["Character", "Character"], ...], names of layers above).
class ContentDatabase {
public:
    ContentDatabase(const TypeRegistry& types, Layers& layers);
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Points at a content folder, forgets everything loaded and reads project.json if there is one.
    // Returns "" or the error (the folder is used anyway, with the built-in layers and tags).
    std::string Open(std::filesystem::path contentDir);
    const std::filesystem::path& Root() const { return root; }

    // The kind an id's folder gives; Unknown for other folders or malformed ids.
    static AssetKind KindOf(std::string_view assetId);
    // Whether the id is well formed: relative, '/'-separated, without ".." or ".json".
    static bool IsWellFormed(std::string_view assetId);
    bool Exists(std::string_view assetId) const;
    // The file as messages show it: the folder's own name, then the id ("content/templates/stand.json").
    std::string FileOf(std::string_view assetId) const;
    // Every asset file of the known folders, sorted.
    std::vector<std::string> AssetIds() const;

    ContentResult<const ObjectTemplate> LoadTemplate(std::string_view assetId);
    ContentResult<const SceneAsset> LoadScene(std::string_view assetId);
    ContentResult<DataAsset> LoadData(std::string_view assetId);
    template <typename T> ContentResult<T> LoadData(std::string_view assetId);
    // Forgets a loaded asset; holders keep theirs, the next load reads the file again.
    void Unload(std::string_view assetId);
    bool IsLoaded(std::string_view assetId) const;

    const TypeRegistry& Types() const { return types; }
    const Layers& GetLayers() const { return layers; }
    // Pairs of layers whose colliders never meet (project.json "ignoredCollisions"); the context
    // switches them off in the physics layer matrix when it opens the folder.
    const std::vector<std::pair<int, int>>& IgnoredCollisions() const { return ignoredCollisions; }
    bool HasTag(std::string_view tag) const;
    std::string TagNames() const;

    // --- used by the content reader and builder; these throw ContentException
    std::shared_ptr<const ObjectTemplate> RequireTemplate(const std::string& assetId);
    std::shared_ptr<const SceneAsset> RequireScene(const std::string& assetId);
    std::shared_ptr<DataAsset> RequireData(const std::string& assetId);
    // The "type" a data file declares, without loading it ("" when it declares none).
    std::string PeekDataType(const std::string& assetId);

private:
    const nlohmann::json& Document(const std::string& assetId);
    template <typename F> auto Transaction(F&& load);
    std::string ReadProject();

    const TypeRegistry& types;
    Layers& layers;
    std::filesystem::path root;
    std::set<std::string, std::less<>> tags;
    std::vector<std::pair<int, int>> ignoredCollisions;
    std::map<std::string, nlohmann::json, std::less<>> documents;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const SceneAsset>, std::less<>> scenes;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> data;
    // Assets cached during the outermost load under way; dropped again if it fails.
    std::vector<std::string> cachedThisLoad;
    int loadDepth = 0;
};

template <typename T> ContentResult<T> ContentDatabase::LoadData(std::string_view assetId) {
    ContentResult<DataAsset> any = LoadData(assetId);
    if (!any) return {nullptr, any.error};
    auto typed = std::dynamic_pointer_cast<T>(any.value);
    if (!typed) return {nullptr, FileOf(assetId) + ": /type: the asset is not of the requested data type"};
    return {typed, ""};
}

} // namespace Engine
