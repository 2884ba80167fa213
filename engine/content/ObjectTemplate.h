#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// A loaded object template: a checked tree of scene objects with their components and field values,
// shared by every instance (each instance is built from it afresh, with its own state). Immutable.
//
// File format (templates/<name>.json) is one object node:
//   {"name": "Stand", "id": "stand", "tag": "SelectableStand", "layer": "Stand", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Stand", "enabled": true, "fields": {"avoidLevel": 3}}],
//    "children": [<node or template instance>, ...]}
// Only "name" is required. A template instance (here or in a scene) is
//   {"template": "templates/chest", "name": "Chest", "id": "...", "active": ..., "position": ...,
//    "rotation": ..., "scale": ..., "overrides": [{"path": "Lid", "component": "Chest",
//    "fields": {...}}]}
// where an override's path goes below the instance's root ("" or absent: the root itself).
// Field values that name an object of the same file are a path of names from the root
// ("Stand/Barrel/Tip", the root's own name first), "#id", or null; asset references are asset ids.
class ObjectTemplate {
public:
    ObjectTemplate(std::string assetId, std::string file, nlohmann::json root)
        : assetId(std::move(assetId)), file(std::move(file)), root(std::move(root)) {}

    const std::string& AssetId() const { return assetId; }
    // The file as messages show it ("content/templates/stand.json").
    const std::string& File() const { return file; }
    const nlohmann::json& Root() const { return root; }
    // The root object's name.
    std::string Name() const { return root.value("name", std::string()); }

private:
    std::string assetId;
    std::string file;
    nlohmann::json root;
};

} // namespace Engine
