#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class MaterialAsset;

// The look of a surface: a shader name, named shader properties (floats, ints, colours, vectors),
// enabled shader keywords and a render queue. Materials are shared between renderers through
// std::shared_ptr; a renderer's private copy is made with the copy constructor (or Instantiate),
// after which changes to one never reach the other.
//
// Reading a property the material does not have gives the zero value (0, black with alpha 0, the
// zero vector) without an error; HasProperty tells them apart. Ints and floats are kept apart, as
// are the other kinds: a name may exist as several kinds at once. Lookups cost O(log n) in the
// number of properties of that kind.
class Material {
public:
    static constexpr int GeometryQueue = 2000;
    static constexpr int AlphaTestQueue = 2450;
    static constexpr int TransparentQueue = 3000;

    explicit Material(std::string name = "Material", std::string shader = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // A private copy, named after the original with " (Instance)", as renderers make them.
    static std::shared_ptr<Material> Instantiate(const Material& original);
    // A new material with a content material's shader, main colour, properties and keywords, named
    // `name` (content passes the asset id).
    static std::shared_ptr<Material> FromAsset(const MaterialAsset& asset, std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Shader() const { return shader; }
    void SetShader(std::string value);

    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int value);

    bool HasProperty(std::string_view property) const;
    bool HasFloat(std::string_view property) const { return floats.contains(property); }
    bool HasInt(std::string_view property) const { return ints.contains(property); }
    bool HasColor(std::string_view property) const { return colors.contains(property); }
    bool HasVector(std::string_view property) const { return vectors.contains(property); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector3 value);
    Vector3 GetVector(std::string_view property) const;

    // The main colour, the property "_Color".
    Color GetColor() const { return GetColor(MainColorProperty); }
    void SetColor(Color value) { SetColor(MainColorProperty, value); }
    static constexpr std::string_view MainColorProperty = "_Color";

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }
    // Sorted by name.
    std::vector<std::string> ShaderKeywords() const { return {keywords.begin(), keywords.end()}; }

    // Takes every property, keyword and the render queue of another material (name and shader stay).
    void CopyPropertiesFrom(const Material& other);

    // Bumped on every change, so that the front-end can tell when to upload a material again.
    std::uint32_t ChangeStamp() const { return changeStamp; }

    // Visits every property in name order within each kind (floats, ints, colours, vectors).
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
    const std::map<std::string, int, std::less<>>& Ints() const { return ints; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
    const std::map<std::string, Vector3, std::less<>>& Vectors() const { return vectors; }

private:
    template <typename Map, typename T> void Store(Map& map, std::string_view property, T value);

    std::string name;
    std::string shader;
    int renderQueue = GeometryQueue;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector3, std::less<>> vectors;
    std::set<std::string, std::less<>> keywords;
    std::uint32_t changeStamp = 0;
};

} // namespace Engine
