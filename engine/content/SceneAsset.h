#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// A loaded, checked scene: its root objects and template instances ("a stand here, of this template,
// with these fields"). File format (scenes/<name>.json): {"objects": [<node or template instance>, ...]}
// with nodes as in ObjectTemplate. The scene's name is the file's base name. Immutable.
class SceneAsset {
public:
    SceneAsset(std::string assetId, std::string file, std::string name, nlohmann::json objects)
        : assetId(std::move(assetId)), file(std::move(file)), name(std::move(name)),
          objects(std::move(objects)) {}

    const std::string& AssetId() const { return assetId; }
    const std::string& File() const { return file; }
    const std::string& Name() const { return name; }
    const nlohmann::json& Objects() const { return objects; }

private:
    std::string assetId;
    std::string file;
    std::string name;
    nlohmann::json objects;
};

} // namespace Engine
