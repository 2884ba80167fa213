/*
 * Turns single JSON values of a content file into engine values and reports a bad one as an
 * exception that says where it was. A stack of path segments grows with Enter and shrinks when the
 * returned scope ends, so a failure further down carries the JSON pointer of the value being read.
 * Asset ids, type names and layer names are looked up through the database, object references
 * among the nodes of the build scope. BindListener combines these lookups into a callable, which
 * it hands out only for a live build.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/BuildNode.h"
#include "engine/content/BuildScope.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/FieldTable.h"
#include "engine/content/JsonText.h"
#include "engine/content/TypeRegistry.h"

#include <cstdio>

namespace Engine {

ContentReader::ContentReader(std::string file, ContentDatabase* database, BuildScope* scope, bool live)
    : file(std::move(file)), database(database), scope(scope), live(live) {}

// The scope remembers the depth before this push and its destructor cuts the stack back to it. The
// caller must keep the scope in a named variable; a discarded one would drop the segment at once.
ContentReader::PathScope ContentReader::Enter(std::string_view key) {
    path.emplace_back(key);
    return PathScope(*this, path.size() - 1);
}

ContentReader::PathScope ContentReader::Enter(std::size_t index) {
    path.push_back(std::to_string(index));
    return PathScope(*this, path.size() - 1);
}

// A '~' or '/' inside a key is escaped, so it cannot be taken for a separator: the segments
// "fields" and "a/b~c" give "/fields/a~1b~0c". An empty stack gives "", the whole file.
std::string ContentReader::Path() const {
    std::string out;
    for (const std::string& segment : path) {
        out += '/';
        for (char c : segment) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

// The path is turned into text before the throw, because unwinding destroys the open PathScope
// objects and shortens the stack.
void ContentReader::Fail(std::string message) const {
    throw ContentException({file, Path(), std::move(message)});
}

void ContentReader::Expected(std::string_view what, const nlohmann::json& got) const {
    Fail("expected " + std::string(what) + ", got " + Describe(got));
}

std::string ContentReader::Describe(const nlohmann::json& value) {
    return DescribeJson(value, 60);
}

// Sorts the reference into an id or a path, then looks it up. Only a plain string is tested for a
// leading '#', so {"path": "#x"} still reaches a root whose name starts with '#'. The object forms
// must hold exactly one entry, so giving both path and id is refused.
BuildNode* ContentReader::ResolveNode(const nlohmann::json& reference) {
    constexpr const char* what = "an object reference (a path like \"Canvas/Panel/Button\", \"#id\" or null)";
    if (reference.is_null()) return nullptr;
    std::string pathText;
    std::string id;
    if (reference.is_string()) {
        const std::string text = reference.get<std::string>();
        if (text.starts_with('#'))
            id = text.substr(1);
        else
            pathText = text;
    } else if (reference.is_object() && reference.size() == 1 && reference.contains("path") &&
               reference["path"].is_string()) {
        pathText = reference["path"].get<std::string>();
    } else if (reference.is_object() && reference.size() == 1 && reference.contains("id") &&
               reference["id"].is_string()) {
        id = reference["id"].get<std::string>();
    } else {
        Expected(what, reference);
    }
    // A null reference has already returned, so it can be read without a scope.
    if (!scope) Fail("object references are only possible in templates and scenes");
    // Catches "", "#" and the object forms with an empty string.
    if (pathText.empty() && id.empty()) Expected(what, reference);
    if (!id.empty()) {
        auto it = scope->ids.find(id);
        if (it == scope->ids.end()) Fail("no object with the id '" + id + "' in this file");
        return it->second;
    }
    // Walks down one segment at a time: for "Canvas/Panel" it finds "Canvas" among the roots,
    // moves start from 0 to 7 and looks for "Panel" among that node's children. A name that itself
    // contains '/' can be reached only by id.
    BuildNode* node = nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = pathText.find('/', start);
        const std::string name =
            pathText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::vector<BuildNode*>& candidates = node ? node->children : scope->roots;
        BuildNode* next = nullptr;
        // Among siblings with the same name the first one wins; the others need an id.
        for (BuildNode* c : candidates) {
            if (c->name == name) {
                next = c;
                break;
            }
        }
        if (!next)
            Fail("no object '" + name + "'" + (node ? " under '" + node->PathName() + "'" : " at the root") +
                 " for the reference \"" + pathText + "\"");
        node = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return node;
}

std::string ContentReader::TypeName(std::type_index type) const {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    if (database) {
        std::string name = database->Types().NameOf(type);
        if (!name.empty()) return name;
    }
    return "unregistered type";
}

const TypeInfo& ContentReader::ComponentType(const nlohmann::json& name) {
    if (!name.is_string()) Expected("a component type name", name);
    if (!database) Fail("component types need a content database");
    const TypeInfo* info = database->Types().Find(name.get<std::string>());
    if (!info || info->kind != TypeKind::Component)
        Fail("unknown component type '" + name.get<std::string>() +
             "' (known: " + database->Types().Names(TypeKind::Component) + ")");
    return *info;
}

// A number from 0 to 31 is accepted without asking whether that layer has a name, and needs no
// database. A name without a database ends as -1 and fails as unknown.
int ContentReader::ReadLayer(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto index = value.get<long long>();
        if (index < 0 || index > 31) Expected("a layer name or a layer number from 0 to 31", value);
        return static_cast<int>(index);
    }
    if (!value.is_string()) Expected("a layer name or a layer number from 0 to 31", value);
    const int layer = database ? database->GetLayers().NameToLayer(value.get<std::string>()) : -1;
    if (layer < 0) Fail("unknown layer '" + value.get<std::string>() + "'");
    return layer;
}

LayerMask ContentReader::ReadLayerMask(const nlohmann::json& value) {
    // The range is tested on the 64-bit value, so the cast to 32 bits cannot drop anything.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFull)
        return LayerMask{static_cast<std::uint32_t>(value.get<std::uint64_t>())};
    if (!value.is_array()) Expected("a layer mask (an array of layer names, or the mask as a number)", value);
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto at = Enter(i);
        // Each entry sets one bit: [0, 8] adds 1 and 256. Naming a layer twice changes nothing.
        mask.value |= 1u << static_cast<unsigned>(ReadLayer(value[i]));
    }
    return mask;
}

// Checks the text first, then the kind its folder implies, then the file, and last the declared
// type, without loading the asset itself. An empty isA skips the type check.
std::string ContentReader::ReadAssetId(const nlohmann::json& value, AssetKind kind,
                                       const std::function<bool(const DataAsset&)>& isA,
                                       std::string_view what) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return "";
    if (!value.is_string()) Expected(what, value);
    const std::string id = value.get<std::string>();
    if (!ContentDatabase::IsWellFormed(id)) Expected(std::string(what) + " like \"templates/stand\"", value);
    if (!database) Fail("asset references need a content database");
    if (ContentDatabase::KindOf(id) != kind) Expected(what, value);
    if (!database->Exists(id))
        Fail("expected " + std::string(what) + ", but there is no " + database->FileOf(id));
    if (kind == AssetKind::Data && isA) {
        std::string typeName;
        // An error in here belongs to the other file. Wrapping it puts this file and path in front
        // and keeps the inner message.
        try {
            typeName = database->PeekDataType(id);
        } catch (const ContentException& e) {
            Fail("the asset '" + id + "' does not load: " + e.error.ToString());
        }
        const TypeInfo* info = database->Types().Find(typeName);
        if (!info || info->kind != TypeKind::DataAsset)
            Fail("the asset '" + id + "' has the unknown data asset type '" + typeName + "'");
        // isA tests an object, not a type, so an instance is created just for the test and thrown
        // away.
        if (!isA(*info->createData()))
            Fail("expected " + std::string(what) + ", but '" + id + "' is of type " + typeName);
    }
    return id;
}

std::shared_ptr<DataAsset> ContentReader::LoadData(const nlohmann::json& value,
                                                   const std::function<bool(const DataAsset&)>& isA,
                                                   std::string_view what) {
    const std::string id = ReadAssetId(value, AssetKind::Data, isA, what);
    // Past this line the database pointer is known to be set, because ReadAssetId fails on a
    // non-empty id without one.
    if (id.empty()) return nullptr;
    try {
        return database->RequireData(id);
    } catch (const ContentException& e) {
        Fail("the asset '" + id + "' does not load: " + e.error.ToString());
    }
}

std::shared_ptr<const ObjectTemplate> ContentReader::LoadTemplate(const nlohmann::json& value) {
    const std::string id = ReadAssetId(value, AssetKind::Template, {}, "a template asset id");
    if (id.empty()) return nullptr;
    try {
        return database->RequireTemplate(id);
    } catch (const ContentException& e) {
        Fail("the template '" + id + "' does not load: " + e.error.ToString());
    }
}

namespace Detail {
// Seven characters give three channels and leave alpha at 255; nine fill all four. In "#FF8000"
// the pair "80" becomes 8, then 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
Color ReadColor(const nlohmann::json& j, ContentReader& r) {
    constexpr const char* what =
        "a colour ([r, g, b], [r, g, b, a] from 0 to 1, or \"#RRGGBB\" / \"#RRGGBBAA\")";
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') r.Expected(what, j);
        unsigned channel[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            unsigned v = 0;
            for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
                const char c = text[k];
                v *= 16;
                if (c >= '0' && c <= '9')
                    v += static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f')
                    v += static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    v += static_cast<unsigned>(c - 'A' + 10);
                else
                    r.Expected(what, j);
            }
            channel[i] = v;
        }
        return Color{channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f};
    }
    float f[4] = {0, 0, 0, 1};
    ReadFloats(f, 3, j, r, what);
    return Color{f[0], f[1], f[2], f[3]};
}
} // namespace Detail

// Each step needs the one before: the object, a component on it, a method of that component's
// type, then the argument. The node must therefore already have its components. The target is
// written last, so a failure leaves the caller's pointer as it was.
std::function<void()> BindListener(const nlohmann::json& entry, ContentReader& r, Component*& target) {
    constexpr const char* what = "a listener {\"target\": ..., \"component\": ..., \"method\": ...}";
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("component") ||
        !entry.contains("method"))
        r.Expected(what, entry);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
            it.key() != "argument") {
            auto at = r.Enter(it.key());
            r.Fail("unknown entry of a listener (expected target, component, method and argument)");
        }
    }
    BuildNode* node = nullptr;
    {
        auto at = r.Enter("target");
        node = r.ResolveNode(entry["target"]);
        if (!node) r.Fail("a listener needs a target object");
    }
    const TypeInfo* info = nullptr;
    Component* component = nullptr;
    {
        auto at = r.Enter("component");
        info = &r.ComponentType(entry["component"]);
        for (Component* c : node->components) {
            if (info->isComponent(*c)) {
                component = c;
                break;
            }
        }
        if (!component) r.Fail("'" + node->PathName() + "' has no " + info->name + " component");
    }
    const TypeInfo::Method* method = nullptr;
    {
        auto at = r.Enter("method");
        const nlohmann::json& name = entry["method"];
        if (!name.is_string()) r.Expected("a method name", name);
        method = info->FindMethod(name.get<std::string>());
        if (!method)
            r.Fail(info->name + " has no method '" + name.get<std::string>() +
                   "' (its methods: " + info->MethodNames() + ")");
    }
    std::function<void()> call;
    // Without an argument bind gets a null pointer, which it can tell from an argument that is a
    // JSON null.
    if (entry.contains("argument")) {
        auto at = r.Enter("argument");
        call = method->bind(*component, &entry["argument"], r);
    } else {
        call = method->bind(*component, nullptr, r);
    }
    target = component;
    // bind has run in both cases, so a read that only checks still finds a bad argument. It then
    // returns an empty function, which throws if called.
    return r.Live() ? call : std::function<void()>();
}

} // namespace Engine
