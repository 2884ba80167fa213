/*
 * Keeps content types in one owning list with two indexes over it, by name and by C++ type. The
 * constructor adds the engine's own types first, so later registrations cannot take their names.
 * Lookups that miss give null or an empty string.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/content/EngineTypes.h"

#include <algorithm>

namespace Engine {

TypeRegistry::TypeRegistry() {
    RegisterEngineTypes(*this);
}

bool TypeRegistry::Add(TypeInfo info) {
    if (info.name.empty() || byName.contains(info.name) || byType.contains(info.type)) return false;
    // Both maps point at this heap object, so its address stays valid when the vector grows.
    types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    const TypeInfo* added = types.back().get();
    byName.emplace(added->name, added);
    byType.emplace(added->type, added);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info ? info->name : std::string();
}

std::string TypeRegistry::Names(TypeKind kind) const {
    std::string out;
    for (auto& [name, info] : byName)
        if (info->kind == kind) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

} // namespace Engine
