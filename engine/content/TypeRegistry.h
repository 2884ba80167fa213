#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

enum class TypeKind { Component, DataAsset };

// A type that content can create by name, with its field table erased to the component or
// data-asset base.
struct TypeInfo {
    struct Method {
        std::string name;
        int arity = 0;
        std::function<std::function<void()>(Component&, const nlohmann::json*, ContentReader&)> bind;
    };

    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::uint8_t callbacks = CallbackNone;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<DataAsset>()> createData;
    std::function<void(Component&, const nlohmann::json&, ContentReader&)> readComponent;
    std::function<void(DataAsset&, const nlohmann::json&, ContentReader&)> readData;
    // Whether a component is of this type (or derived from it).
    std::function<bool(const Component&)> isComponent;
    std::vector<Method> methods;

    const Method* FindMethod(std::string_view methodName) const {
        for (auto it = methods.rbegin(); it != methods.rend(); ++it)
            if (it->name == methodName) return &*it;
        return nullptr;
    }
    std::string MethodNames() const {
        std::string out;
        for (auto& m : methods)
            out += (out.empty() ? "" : ", ") + m.name;
        return out.empty() ? "no methods" : out;
    }
};

// The component and data-asset types that content may name, registered once per run by the game
// (and the engine's own, such as MaterialAsset, from the start). A name is what content writes in
// "type"; it must be unique.
class TypeRegistry {
public:
    TypeRegistry();

    // Registers a default-constructible component type; false (nothing changes) when the name or
    // the type is taken.
    template <typename T> bool AddComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "content components are default-constructible Components");
        auto table = std::make_shared<FieldTable<T>>();
        DescribeFields(*table);
        TypeInfo info;
        info.name = name;
        info.kind = TypeKind::Component;
        info.type = typeid(T);
        info.callbacks = CallbacksOf<T>();
        info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.readComponent = [table, name](Component& c, const nlohmann::json& j, ContentReader& r) {
            table->Read(static_cast<T&>(c), j, r, name);
        };
        info.isComponent = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        for (auto& m : table->Methods()) {
            info.methods.push_back(
                {m.name, m.arity, [bind = m.bind](Component& c, const nlohmann::json* a, ContentReader& r) {
                     return bind(static_cast<T&>(c), a, r);
                 }});
        }
        return Add(std::move(info));
    }

    // Registers a default-constructible data asset type.
    template <typename T> bool AddDataAsset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                      "data assets are default-constructible DataAssets");
        auto table = std::make_shared<FieldTable<T>>();
        DescribeFields(*table);
        TypeInfo info;
        info.name = name;
        info.kind = TypeKind::DataAsset;
        info.type = typeid(T);
        info.createData = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
        info.readData = [table, name](DataAsset& d, const nlohmann::json& j, ContentReader& r) {
            table->Read(static_cast<T&>(d), j, r, name);
        };
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered name, or "" when the type is not registered.
    std::string NameOf(std::type_index type) const;
    // "A, B, C": the names of one kind, sorted (for messages).
    std::string Names(TypeKind kind) const;

private:
    bool Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
};

} // namespace Engine
