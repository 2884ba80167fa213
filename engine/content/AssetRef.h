#pragma once

#include <string>
#include <utility>

namespace Engine {

// Where an asset lives, by its id: its path below the content folder without ".json"
// ("templates/stand", "scenes/level_01", "materials/chest_cap", "data/levels/regular").
// The folder decides the kind: templates/, scenes/, materials/ and data/.
enum class AssetKind { Unknown, Template, Scene, Data };

// A reference to an asset that is loaded later, through the asset loader. T names what it must be:
// ObjectTemplate, SceneAsset, or a DataAsset type (MaterialAsset, a game's data type). The content
// reader checks, when the referring file loads, that the file exists and is of that kind; null or
// "" in content is an empty reference.
template <typename T> struct AssetRef {
    std::string id;

    AssetRef() = default;
    explicit AssetRef(std::string assetId) : id(std::move(assetId)) {}
    bool Empty() const { return id.empty(); }
    explicit operator bool() const { return !id.empty(); }
    bool operator==(const AssetRef&) const = default;
};

} // namespace Engine
