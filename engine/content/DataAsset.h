#pragma once

#include <string>

namespace Engine {

// The base of content that is not a scene object: a plain object read from a data file
// ({"type": "LevelData", "fields": {...}}) and shared by everything that refers to it. Loaded once per
// asset id; all references to the same id reach the same object, so a change made at run time is
// seen by every holder (as with an editor-authored asset).
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;

    // The asset id it was loaded from ("data/levels/regular"); empty for one made in code.
    const std::string& AssetId() const { return assetId; }
    // The file's base name ("regular"), like an editor asset's name.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

private:
    friend class ContentDatabase;
    std::string assetId;
    std::string name;
};

} // namespace Engine
