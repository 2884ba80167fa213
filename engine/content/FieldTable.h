#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/BuildNode.h"
#include "engine/content/ContentReader.h"
#include "engine/content/DataAsset.h"
#include "engine/content/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/events/EventList.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class ObjectTemplate;
class SceneAsset;

// The editor fields of a class, declared once next to it; the same table reads content and names the
// fields in error messages. A component, a data asset or a plain record declares
//
//   static void Fields(Engine::FieldTable<Stand>& t) {
//       t.Inherit<WeaponStandBase>();              // the base class's fields (and methods) first
//       t.Field("avoidLevel", &Stand::avoidLevel);
//       t.Method("Mount", &Stand::Mount);          // callable from editor-configured event lists
//   }
//
// A class without its own Fields uses its base's. Field kinds: bool, integers, float, double,
// std::string, enums with EnumNames, Vector2, Vector3, Quaternion (euler degrees), Color, LayerMask,
// std::vector and string-keyed std::map of any kind, records with their own Fields, Handle<T> to an
// object or component of the same file, AssetRef<T>, std::shared_ptr<T> to a data asset or
// std::shared_ptr<const ObjectTemplate> (loaded with the file), keyed tables (m_keys, m_values,
// OnAfterDeserialize) and EventList<...> (editor-bound listeners).
template <typename T> class FieldTable;

template <typename V> struct ValueReader;
template <typename V> void ReadValue(V& out, const nlohmann::json& value, ContentReader& reader) {
    ValueReader<V>::Read(out, value, reader);
}

namespace Detail {
template <typename F> struct FieldsOwnerOf;
template <typename B> struct FieldsOwnerOf<void (*)(FieldTable<B>&)> { using type = B; };
template <typename> inline constexpr bool AlwaysFalse = false;
} // namespace Detail

template <typename T>
concept HasFields = requires {
    &T::Fields;
};

// Fills a table with T's fields: T's own Fields, or its base's when T declares none.
template <typename T> void DescribeFields(FieldTable<T>& table) {
    if constexpr (HasFields<T>) {
        using Owner = typename Detail::FieldsOwnerOf<decltype(&T::Fields)>::type;
        if constexpr (std::is_same_v<Owner, T>)
            T::Fields(table);
        else
            table.template Inherit<Owner>();
    }
}

template <typename T> class FieldTable {
public:
    using Reader = std::function<void(T&, const nlohmann::json&, ContentReader&)>;
    struct Entry {
        std::string name;
        Reader read;
    };
    // Makes the call of an editor-bound listener on a target; checks the argument on the way.
    using Binder = std::function<std::function<void()>(T&, const nlohmann::json* argument, ContentReader&)>;
    struct MethodEntry {
        std::string name;
        int arity;
        Binder bind;
    };

    // A field held by a member of T (or of one of its bases).
    template <typename M, typename C> FieldTable& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base");
        entries.push_back(
            {std::move(name), [member](T& object, const nlohmann::json& value, ContentReader& r) {
                 ReadValue(static_cast<C&>(object).*member, value, r);
             }});
        return *this;
    }

    // A method that event lists in content may call: no argument, or one of any field kind, whose
    // value the listener entry gives.
    template <typename C> FieldTable& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Object, C>,
                      "methods belong to components");
        methods.push_back(
            {std::move(name), 0, [method](T& target, const nlohmann::json* argument, ContentReader& r) {
                 if (argument) r.Fail("the method takes no argument");
                 Handle<C> h(&static_cast<C&>(target));
                 return std::function<void()>([h, method] {
                     if (C* c = h.Get()) (c->*method)();
                 });
             }});
        return *this;
    }
    template <typename C, typename A> FieldTable& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Object, C>,
                      "methods belong to components");
        using Value = std::remove_cvref_t<A>;
        methods.push_back(
            {std::move(name), 1, [method](T& target, const nlohmann::json* argument, ContentReader& r) {
                 if (!argument) r.Fail("the method needs an \"argument\"");
                 Value v{};
                 ReadValue(v, *argument, r);
                 Handle<C> h(&static_cast<C&>(target));
                 return std::function<void()>([h, method, v] {
                     if (C* c = h.Get()) (c->*method)(v);
                 });
             }});
        return *this;
    }

    // A rule over the whole object, checked after its fields are read (a live build and the content
    // check alike); it reports a fault with reader.Fail, which names the file and the object.
    FieldTable& Check(std::function<void(const T&, ContentReader&)> rule) {
        checks.push_back(std::move(rule));
        return *this;
    }

    // Adds the fields and methods of a base class B (as B's table describes them).
    template <typename B> FieldTable& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit needs a base class");
        FieldTable<B> base;
        DescribeFields(base);
        for (auto& e : base.Entries()) {
            entries.push_back(
                {e.name, [read = e.read](T& object, const nlohmann::json& value, ContentReader& r) {
                     read(static_cast<B&>(object), value, r);
                 }});
        }
        for (auto& m : base.Methods()) {
            methods.push_back(
                {m.name, m.arity, [bind = m.bind](T& target, const nlohmann::json* a, ContentReader& r) {
                     return bind(static_cast<B&>(target), a, r);
                 }});
        }
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries; }
    const std::vector<MethodEntry>& Methods() const { return methods; }
    // The field of that name; a later declaration (a derived class's) wins over an inherited one.
    const Entry* Find(std::string_view name) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    std::string Names() const {
        std::string out;
        for (auto& e : entries)
            out += (out.empty() ? "" : ", ") + e.name;
        return out.empty() ? "no fields" : out;
    }

    // Reads a JSON object of field values into the object; `owner` names the class in messages.
    // Fields that the object does not list keep their values.
    void Read(T& object, const nlohmann::json& values, ContentReader& r, std::string_view owner) const {
        if (!values.is_object()) r.Expected("an object of field values", values);
        for (auto it = values.begin(); it != values.end(); ++it) {
            auto at = r.Enter(it.key());
            const Entry* e = Find(it.key());
            if (!e) r.Fail("unknown field of " + std::string(owner) + " (its fields: " + Names() + ")");
            e->read(object, it.value(), r);
        }
        for (const auto& rule : checks)
            rule(object, r);
    }

private:
    std::vector<Entry> entries;
    std::vector<MethodEntry> methods;
    std::vector<std::function<void(const T&, ContentReader&)>> checks;
};

// The table of a record type, built once.
template <typename T> const FieldTable<T>& FieldTableOf() {
    static const FieldTable<T> table = [] {
        FieldTable<T> t;
        DescribeFields(t);
        return t;
    }();
    return table;
}

// A keyed table: parallel stored arrays that OnAfterDeserialize turns into the map.
template <typename V>
concept KeyedTable = requires(V& v) {
    v.m_keys.emplace();
    v.m_values.emplace();
    v.OnAfterDeserialize();
};

namespace Detail {
// A JSON number as a float: a double beyond the float range would make the conversion undefined.
inline float ToFloat(const nlohmann::json& j, ContentReader& r) {
    const double v = j.get<double>();
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        r.Expected("a number within the float range", j);
    return static_cast<float>(v);
}
inline float ReadNumber(const nlohmann::json& j, ContentReader& r, std::string_view what) {
    if (!j.is_number()) r.Expected(what, j);
    return ToFloat(j, r);
}
template <std::size_t N>
void ReadFloats(float (&out)[N], std::size_t minimum, const nlohmann::json& j, ContentReader& r,
                std::string_view what) {
    if (!j.is_array() || j.size() < minimum || j.size() > N) r.Expected(what, j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) r.Expected(what, j);
        auto at = r.Enter(i);
        out[i] = ToFloat(j[i], r);
    }
}
Color ReadColor(const nlohmann::json& j, ContentReader& r);
} // namespace Detail

// Checks one listener entry of an event list and, in a live build, returns its call and target.
std::function<void()> BindListener(const nlohmann::json& entry, ContentReader& r, Component*& target);

template <typename V> struct ValueReader {
    static void Read(V& out, const nlohmann::json& j, ContentReader& r) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) r.Expected("true or false", j);
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<V>) {
            constexpr const char* what = std::is_signed_v<V> ? "an int" : "a non-negative int";
            if (!j.is_number_integer()) r.Expected(what, j);
            if (j.is_number_unsigned()) {
                auto v = j.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) r.Expected(what, j);
                out = static_cast<V>(v);
            } else {
                auto v = j.get<std::int64_t>();
                if (v < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                    (v > 0 && static_cast<std::uint64_t>(v) >
                                  static_cast<std::uint64_t>(std::numeric_limits<V>::max())))
                    r.Expected(what, j);
                out = static_cast<V>(v);
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!j.is_number()) r.Expected("a number", j);
            if constexpr (std::is_same_v<V, float>)
                out = Detail::ToFloat(j, r);
            else
                out = j.get<V>();
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!j.is_string()) r.Expected("a string", j);
            out = j.get<std::string>();
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(NamedEnum<V>, "declare EnumNames(Engine::EnumTable<E>&) next to the enum");
            const auto& table = EnumTableOf<V>();
            const V* found = nullptr;
            if (j.is_string())
                found = table.Find(j.get<std::string>());
            else if (j.is_number_integer())
                found = table.Find(j.get<long long>());
            if (!found) r.Expected("one of " + table.Names() + " (or its number)", j);
            out = *found;
        } else if constexpr (std::is_same_v<V, Vector2>) {
            float f[2] = {0, 0};
            Detail::ReadFloats(f, 2, j, r, "an [x, y] array of numbers");
            out = Vector2{f[0], f[1]};
        } else if constexpr (std::is_same_v<V, Vector3>) {
            float f[3] = {0, 0, 0};
            Detail::ReadFloats(f, 3, j, r, "an [x, y, z] array of numbers");
            out = Vector3{f[0], f[1], f[2]};
        } else if constexpr (std::is_same_v<V, Quaternion>) {
            float f[3] = {0, 0, 0};
            Detail::ReadFloats(f, 3, j, r, "an [x, y, z] array of euler angles in degrees");
            out = Quaternion::Euler(f[0], f[1], f[2]);
        } else if constexpr (std::is_same_v<V, Color>) {
            out = Detail::ReadColor(j, r);
        } else if constexpr (std::is_same_v<V, LayerMask>) {
            out = r.ReadLayerMask(j);
        } else if constexpr (KeyedTable<V>) {
            using Keys = std::remove_cvref_t<decltype(*out.m_keys)>;
            using Values = std::remove_cvref_t<decltype(*out.m_values)>;
            if (!j.is_object()) r.Expected("a keyed table {\"keys\": [...], \"values\": [...]}", j);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != "keys" && it.key() != "values") {
                    auto at = r.Enter(it.key());
                    r.Fail("unknown entry of a keyed table (expected \"keys\" and \"values\")");
                }
            }
            if (!j.contains("keys") || !j.contains("values"))
                r.Expected("a keyed table {\"keys\": [...], \"values\": [...]}", j);
            Keys keys;
            Values values;
            {
                auto at = r.Enter("keys");
                ReadValue(keys, j["keys"], r);
            }
            {
                auto at = r.Enter("values");
                ReadValue(values, j["values"], r);
            }
            if (keys.size() != values.size())
                r.Fail("the keyed table has " + std::to_string(keys.size()) + " keys but " +
                       std::to_string(values.size()) + " values");
            out.m_keys = std::move(keys);
            out.m_values = std::move(values);
            out.OnAfterDeserialize();
        } else if constexpr (HasFields<V>) {
            static_assert(!std::is_base_of_v<Object, V>, "scene objects are fields only through Handle<T>");
            FieldTableOf<V>().Read(out, j, r, "the record");
        } else {
            static_assert(Detail::AlwaysFalse<V>, "no content reader for this field type");
        }
    }
};

template <typename E> struct ValueReader<std::vector<E>> {
    static void Read(std::vector<E>& out, const nlohmann::json& j, ContentReader& r) {
        if (!j.is_array()) r.Expected("an array", j);
        std::vector<E> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto at = r.Enter(i);
            E item{};
            ReadValue(item, j[i], r);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
};

template <typename E> struct ValueReader<std::map<std::string, E>> {
    static void Read(std::map<std::string, E>& out, const nlohmann::json& j, ContentReader& r) {
        if (!j.is_object()) r.Expected("an object", j);
        std::map<std::string, E> items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto at = r.Enter(it.key());
            ReadValue(items[it.key()], it.value(), r);
        }
        out = std::move(items);
    }
};

template <typename T> struct ValueReader<Handle<T>> {
    static void Read(Handle<T>& out, const nlohmann::json& j, ContentReader& r) {
        BuildNode* node = r.ResolveNode(j);
        out = Handle<T>();
        if (!node) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = node->object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (node->object) out = &node->object->GetTransform();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "handles in content name objects or components");
            T* c = node->Find<T>();
            if (!c) r.Fail("'" + node->PathName() + "' has no " + r.TypeName(typeid(T)) + " component");
            if (r.Live()) out = c;
        }
    }
};

template <typename T> constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, ObjectTemplate>)
        return AssetKind::Template;
    else if constexpr (std::is_same_v<T, SceneAsset>)
        return AssetKind::Scene;
    else
        return AssetKind::Data;
}

template <typename T> std::function<bool(const DataAsset&)> DataTypeCheck() {
    if constexpr (std::is_base_of_v<DataAsset, T>)
        return [](const DataAsset& d) { return dynamic_cast<const T*>(&d) != nullptr; };
    else
        return {};
}

template <typename T> struct ValueReader<AssetRef<T>> {
    static void Read(AssetRef<T>& out, const nlohmann::json& j, ContentReader& r) {
        std::string what;
        if constexpr (AssetKindOf<T>() == AssetKind::Template)
            what = "a template asset id";
        else if constexpr (AssetKindOf<T>() == AssetKind::Scene)
            what = "a scene asset id";
        else
            what = "a " + r.TypeName(typeid(T)) + " asset id";
        out.id = r.ReadAssetId(j, AssetKindOf<T>(), DataTypeCheck<T>(), what);
    }
};

template <typename T> struct ValueReader<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& out, const nlohmann::json& j, ContentReader& r) {
        if constexpr (std::is_same_v<T, const ObjectTemplate>) {
            out = r.LoadTemplate(j);
        } else {
            static_assert(std::is_base_of_v<DataAsset, T> && !std::is_const_v<T>,
                          "shared references in content are data assets or const ObjectTemplate");
            out = std::dynamic_pointer_cast<T>(
                r.LoadData(j, DataTypeCheck<T>(), "a " + r.TypeName(typeid(T)) + " asset id"));
        }
    }
};

// Listeners bound in content: [{"target": path or "#id", "component": type, "method": name,
// "argument": value (when the method takes one)}]. They are added to the list, owned by the target
// component (so they stop once it is destroyed), after those already in it; they ignore the list's
// own arguments.
template <typename... Args> struct ValueReader<EventList<Args...>> {
    static void Read(EventList<Args...>& out, const nlohmann::json& j, ContentReader& r) {
        if (!j.is_array()) r.Expected("an array of listeners", j);
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto at = r.Enter(i);
            Component* target = nullptr;
            std::function<void()> call = BindListener(j[i], r, target);
            if (r.Live() && call) out.AddListener(target, [call = std::move(call)](Args...) { call(); });
        }
    }
};

} // namespace Engine
