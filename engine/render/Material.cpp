/*
 * Holds a shader name, a render queue, keywords and separate property maps for floats, ints,
 * colours and vectors. Named setters go through Store and getters read the matching map, falling
 * back to a default when the property is missing. Changes to the shader, queue, properties or
 * keywords raise changeStamp, so comparing stamps tells whether the material may have changed. It
 * moves even when the same value is set again.
 */
#include "engine/render/Material.h"

#include "engine/content/MaterialAsset.h"

namespace Engine {

Material::Material(std::string nameIn, std::string shaderIn)
    : name(std::move(nameIn)), shader(std::move(shaderIn)) {}

std::shared_ptr<Material> Material::Instantiate(const Material& original) {
    // Copies the whole material first, then changes only the name, so later edits to the copy's
    // shader or queue leave the original alone.
    auto copy = std::make_shared<Material>(original);
    copy->name = original.name + " (Instance)";
    return copy;
}

std::shared_ptr<Material> Material::FromAsset(const MaterialAsset& asset, std::string name) {
    auto material =
        std::make_shared<Material>(std::move(name), asset.shader.empty() ? "Standard" : asset.shader);
    // Set before the named colours, so an entry in asset.colors for the same property wins.
    material->SetColor(asset.color);
    for (auto& [property, value] : asset.floats)
        material->SetFloat(property, value);
    for (auto& [property, value] : asset.ints)
        material->SetInt(property, value);
    for (auto& [property, value] : asset.colors)
        material->SetColor(property, value);
    for (auto& keyword : asset.keywords)
        material->EnableKeyword(keyword);
    return material;
}

void Material::SetShader(std::string value) {
    shader = std::move(value);
    ++changeStamp;
}

void Material::SetRenderQueue(int value) {
    renderQueue = value;
    ++changeStamp;
}

bool Material::HasProperty(std::string_view property) const {
    // The maps are independent, so one name can hold a float and an int at once; a match in one is
    // enough.
    return HasFloat(property) || HasInt(property) || HasColor(property) || HasVector(property);
}

template <typename Map, typename T> void Material::Store(Map& map, std::string_view property, T value) {
    // Looks up by view and builds a std::string only when a new key is inserted.
    if (auto it = map.find(property); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(property), value);
    ++changeStamp;
}

namespace {
template <typename Map> auto Read(const Map& map, std::string_view property) {
    auto it = map.find(property);
    // A missing property gives a value-initialised result, such as 0 for a float or int, and is
    // not added to the map. Callers that must tell 0 from missing need the Has methods.
    return it != map.end() ? it->second : typename Map::mapped_type{};
}
} // namespace

void Material::SetFloat(std::string_view property, float value) {
    Store(floats, property, value);
}
float Material::GetFloat(std::string_view property) const {
    return Read(floats, property);
}
void Material::SetInt(std::string_view property, int value) {
    Store(ints, property, value);
}
int Material::GetInt(std::string_view property) const {
    return Read(ints, property);
}
void Material::SetVector(std::string_view property, Vector3 value) {
    Store(vectors, property, value);
}
Vector3 Material::GetVector(std::string_view property) const {
    return Read(vectors, property);
}
void Material::SetColor(std::string_view property, Color value) {
    Store(colors, property, value);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors.find(property);
    // Does not use Read, because a missing colour has to come back as Color::Clear() rather than
    // whatever a default Color holds.
    return it != colors.end() ? it->second : Color::Clear();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keywords.contains(keyword)) keywords.emplace(keyword);
    ++changeStamp;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Disabling a keyword that is not set leaves the set as it was but still raises the stamp.
    if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
    ++changeStamp;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Copying onto itself changes nothing, so the stamp stays put.
    if (&other == this) return;
    // The name and shader are kept. The maps and keywords are replaced, not merged, so properties
    // found only here are dropped.
    renderQueue = other.renderQueue;
    floats = other.floats;
    ints = other.ints;
    colors = other.colors;
    vectors = other.vectors;
    keywords = other.keywords;
    // Raises this material's own stamp instead of taking the other's, which could equal a value
    // already seen here and hide the change.
    ++changeStamp;
}

} // namespace Engine
