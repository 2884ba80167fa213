/*
 * Walks the JSON of a template or scene and makes a BuildNode for each object, plus a GameObject
 * when a world is given. Node handles a plain object and passes one with a "template" key to
 * Instance, which builds that template through BuildTemplate with a scope, reader and pending list
 * of its own. Component fields and overrides are only noted during the walk; ApplyPending writes
 * them once the file's tree is complete. A nested template finishes both passes before the outer
 * file goes on, so the outermost override lands last. The nodes, built roots and template stack
 * are shared by all nested files of one builder.
 */
#include "engine/content/ContentBuilder.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentReader.h"
#include "engine/content/FieldTable.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneAsset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <initializer_list>

namespace Engine {

namespace {
// Refuses an unknown key instead of ignoring it. The error is raised inside that key, so its path
// points at the entry itself.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what,
               ContentReader& r) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed)
            list += (list.empty() ? "" : ", ") + std::string(a);
        auto at = r.Enter(it.key());
        r.Fail(std::string("unknown entry of ") + what + " (expected " + list + ")");
    }
}

// Returns a reference into the JSON, good only as long as the document is. Expected must not
// return here: get_ref on a value that is not a string throws an nlohmann exception instead of a
// ContentException.
const std::string& ReadString(const nlohmann::json& j, ContentReader& r, const char* what) {
    if (!j.is_string()) r.Expected(what, j);
    return j.get_ref<const std::string&>();
}
} // namespace

ContentBuilder::ContentBuilder(ContentDatabase& database, World* world) : database(database), world(world) {}

ContentBuilder::~ContentBuilder() = default;

void ContentBuilder::Check(const ObjectTemplate& objectTemplate) {
    BuildTemplate(objectTemplate, nullptr, nullptr);
}

void ContentBuilder::Check(const SceneAsset& scene) {
    BuildObjects(scene.Objects(), scene.File());
}

GameObject* ContentBuilder::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    try {
        return BuildTemplate(objectTemplate, nullptr, parent)->object;
    } catch (...) {
        // Catches everything, not just ContentException, so that no kind of error leaves a
        // half-built object in the world.
        DestroyBuilt();
        throw;
    }
}

void ContentBuilder::BuildScene(const SceneAsset& scene) {
    try {
        BuildObjects(scene.Objects(), scene.File());
    } catch (...) {
        DestroyBuilt();
        throw;
    }
}

// Only objects without a parent node are listed, so children have to go with their root. A check
// has no world and nothing to destroy.
void ContentBuilder::DestroyBuilt() {
    if (!world) return;
    for (GameObject* go : builtRoots)
        world->Destroy(go);
    builtRoots.clear();
}

// The template's own fields and overrides are applied before this returns, so the caller gets a
// finished instance to rename, place and override.
BuildNode* ContentBuilder::BuildTemplate(const ObjectTemplate& objectTemplate, BuildNode* parent,
                                         Transform* liveParent) {
    templateStack.push_back(objectTemplate.AssetId());
    BuildScope scope;
    ContentReader r(objectTemplate.File(), &database, &scope, world != nullptr);
    std::vector<Pending> pending;
    BuildNode* root = Node(objectTemplate.Root(), parent, liveParent, scope, r, pending);
    // Node lists only parentless nodes as roots. The root of a nested instance has a parent in the
    // outer file, so it is added here; otherwise the template's own paths would have no root to
    // start from.
    if (scope.roots.empty()) scope.roots.push_back(root);
    ApplyPending(pending, r);
    templateStack.pop_back();
    return root;
}

void ContentBuilder::BuildObjects(const nlohmann::json& objects, const std::string& file) {
    BuildScope scope;
    ContentReader r(file, &database, &scope, world != nullptr);
    auto atObjects = r.Enter("objects");
    if (!objects.is_array()) r.Expected("an array of objects", objects);
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto at = r.Enter(i);
        BuildNode* node = Node(objects[i], nullptr, nullptr, scope, r, pending);
        if (std::find(scope.roots.begin(), scope.roots.end(), node) == scope.roots.end())
            scope.roots.push_back(node);
    }
    ApplyPending(pending, r);
}

BuildNode* ContentBuilder::Node(const nlohmann::json& j, BuildNode* parent, Transform* liveParent,
                                BuildScope& scope, ContentReader& r, std::vector<Pending>& pending) {
    if (!j.is_object()) r.Expected("an object node", j);
    if (j.contains("template")) return Instance(j, parent, liveParent, scope, r, pending);
    CheckKeys(
        j,
        {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
        "an object", r);
    if (!j.contains("name")) r.Expected("an object with a \"name\"", j);
    std::string name;
    {
        auto at = r.Enter("name");
        name = ReadString(j["name"], r, "an object name");
    }
    // Each node has its own unique_ptr, so the raw pointers held by parents, scopes and pending
    // entries stay good while the vector grows.
    nodes.push_back(std::make_unique<BuildNode>());
    BuildNode* node = nodes.back().get();
    node->name = name;
    node->parent = parent;
    if (parent) parent->children.push_back(node);
    GameObject* go = nullptr;
    if (world) {
        go = world->CreateGameObject(name, parent ? &parent->object->GetTransform() : liveParent);
        if (!go) r.Fail("the object could not be created: its parent is being destroyed");
        node->object = go;
        // Listed at once, so that a later error in this node or its children still finds the root
        // to destroy.
        if (!parent) builtRoots.push_back(go);
    }
    RegisterId(j, *node, scope, r);
    if (j.contains("tag")) {
        auto at = r.Enter("tag");
        const std::string& tag = ReadString(j["tag"], r, "a tag name");
        if (!database.HasTag(tag))
            r.Fail("unknown tag '" + tag + "' (the project's tags: " + database.TagNames() + ")");
        if (go) go->SetTag(tag);
    }
    if (j.contains("layer")) {
        auto at = r.Enter("layer");
        const int layer = r.ReadLayer(j["layer"]);
        if (go) go->SetLayer(layer);
    }
    ApplyPose(j, *node, r);
    if (j.contains("components")) {
        auto atList = r.Enter("components");
        const nlohmann::json& list = j["components"];
        if (!list.is_array()) r.Expected("an array of components", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto at = r.Enter(i);
            const nlohmann::json& c = list[i];
            if (!c.is_object() || !c.contains("type"))
                r.Expected("a component {\"type\": ..., \"fields\": {...}}", c);
            CheckKeys(c, {"type", "enabled", "fields"}, "a component", r);
            const TypeInfo* info = nullptr;
            {
                auto atType = r.Enter("type");
                info = &r.ComponentType(c["type"]);
            }
            Component* component = nullptr;
            if (go) {
                component = go->AddComponent(info->createComponent(), info->callbacks);
                if (!component) r.Fail("the component could not be added");
            } else {
                node->detached.push_back(info->createComponent());
                component = node->detached.back().get();
            }
            node->components.push_back(component);
            if (c.contains("enabled")) {
                auto atEnabled = r.Enter("enabled");
                bool enabled = true;
                ReadValue(enabled, c["enabled"], r);
                if (go && !enabled) component->SetEnabled(false);
            }
            if (c.contains("fields")) {
                auto atFields = r.Enter("fields");
                // Keeps a pointer into the JSON and a copy of the reader's path. The document must
                // stay in place until ApplyPending has run, and the path lets an error found then
                // still name this component.
                pending.push_back({false, node, component, info, &c["fields"], r.SavePath()});
            }
        }
    }
    if (j.contains("children")) {
        auto atList = r.Enter("children");
        const nlohmann::json& list = j["children"];
        if (!list.is_array()) r.Expected("an array of objects", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto at = r.Enter(i);
            Node(list[i], node, nullptr, scope, r, pending);
        }
    }
    if (j.contains("active")) {
        auto at = r.Enter("active");
        bool active = true;
        ReadValue(active, j["active"], r);
        if (go && !active) go->SetActive(false);
    }
    if (!parent) scope.roots.push_back(node);
    return node;
}

BuildNode* ContentBuilder::Instance(const nlohmann::json& j, BuildNode* parent, Transform* liveParent,
                                    BuildScope& scope, ContentReader& r, std::vector<Pending>& pending) {
    CheckKeys(j, {"template", "name", "id", "active", "position", "rotation", "scale", "overrides"},
              "a template instance", r);
    std::shared_ptr<const ObjectTemplate> objectTemplate;
    {
        auto at = r.Enter("template");
        const std::string id = r.ReadAssetId(j["template"], AssetKind::Template, {}, "a template asset id");
        if (id.empty()) r.Expected("a template asset id", j["template"]);
        // The stack holds the templates being built around this node; a finished one is popped, so
        // siblings may share a template. Say a contains b and b contains a. Checking a requires b,
        // whose check runs in a new builder with the stack [b]. It gets a from the cache, builds
        // it with [b, a], meets b again and fails here. Without this test the recursion would not
        // end.
        if (std::find(templateStack.begin(), templateStack.end(), id) != templateStack.end())
            r.Fail("the template '" + id + "' would contain an instance of itself");
        try {
            objectTemplate = database.RequireTemplate(id);
        } catch (const ContentException& e) {
            r.Fail("the template '" + id + "' does not load: " + e.error.ToString());
        }
    }
    BuildNode* root = BuildTemplate(*objectTemplate, parent, liveParent);
    if (j.contains("name")) {
        auto at = r.Enter("name");
        // The template's own references were resolved before this, under the root name given in
        // its file. References from the outer file are read later and see the new name.
        root->name = ReadString(j["name"], r, "an object name");
        if (root->object) root->object->SetName(root->name);
    }
    // Goes into the outer file's scope. Ids inside the template stay in the template's scope, so
    // two instances of it do not clash.
    RegisterId(j, *root, scope, r);
    ApplyPose(j, *root, r);
    if (j.contains("active")) {
        auto at = r.Enter("active");
        bool active = true;
        ReadValue(active, j["active"], r);
        // Set both ways, unlike in Node: the template may have made its root inactive, and true
        // has to switch it back on.
        if (root->object) root->object->SetActive(active);
    }
    if (j.contains("overrides")) {
        auto atList = r.Enter("overrides");
        const nlohmann::json& list = j["overrides"];
        if (!list.is_array()) r.Expected("an array of overrides", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto at = r.Enter(i);
            pending.push_back({true, root, nullptr, nullptr, &list[i], r.SavePath()});
        }
    }
    if (!parent) scope.roots.push_back(root);
    return root;
}

// An absent key leaves the transform alone, so a plain object keeps its initial pose and an
// instance the pose from its template. A check has no transform but still reads the values, to
// find bad ones.
void ContentBuilder::ApplyPose(const nlohmann::json& j, BuildNode& node, ContentReader& r) {
    Transform* t = node.object ? &node.object->GetTransform() : nullptr;
    if (j.contains("position")) {
        auto at = r.Enter("position");
        Vector3 v;
        ReadValue(v, j["position"], r);
        if (t) t->SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
        auto at = r.Enter("rotation");
        Quaternion q;
        ReadValue(q, j["rotation"], r);
        if (t) t->SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        auto at = r.Enter("scale");
        Vector3 v;
        ReadValue(v, j["scale"], r);
        if (t) t->SetLocalScale(v);
    }
}

void ContentBuilder::RegisterId(const nlohmann::json& j, BuildNode& node, BuildScope& scope,
                                ContentReader& r) {
    if (!j.contains("id")) return;
    auto at = r.Enter("id");
    const std::string& id = ReadString(j["id"], r, "an id string");
    if (id.empty()) r.Expected("a non-empty id", j["id"]);
    if (auto it = scope.ids.find(id); it != scope.ids.end())
        r.Fail("the id '" + id + "' is already used by '" + it->second->PathName() + "'");
    scope.ids.emplace(id, &node);
}

void ContentBuilder::ApplyPending(std::vector<Pending>& pending, ContentReader& r) {
    for (const Pending& p : pending) {
        // Entries run in the order of the walk, so when two overrides name the same field the
        // later one stands. Restoring the path makes an error point at the entry's place in the
        // file.
        r.RestorePath(p.path);
        if (p.isOverride)
            ApplyOverride(p, r);
        else
            p.type->readComponent(*p.component, *p.value, r);
    }
    r.RestorePath({});
}

void ContentBuilder::ApplyOverride(const Pending& p, ContentReader& r) {
    const nlohmann::json& j = *p.value;
    constexpr const char* what = "an override {\"path\": ..., \"component\": ..., \"fields\": {...}}";
    if (!j.is_object() || !j.contains("component") || !j.contains("fields")) r.Expected(what, j);
    CheckKeys(j, {"path", "component", "fields"}, "an override", r);
    BuildNode* target = p.node;
    if (j.contains("path")) {
        auto at = r.Enter("path");
        const std::string& path = ReadString(j["path"], r, "a path below the instance's root");
        std::size_t start = 0;
        // Goes down one name per turn, from the instance's root. For "Panel/Button" the first turn
        // takes characters 0 to 4, finds Panel and sets start to 6; the second finds no further
        // slash, takes Button and leaves the loop. An empty or absent path keeps the root itself.
        // Only direct children are compared, and the first one of that name is taken.
        while (!path.empty()) {
            const std::size_t end = path.find('/', start);
            const std::string name =
                path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            BuildNode* next = nullptr;
            for (BuildNode* c : target->children) {
                if (c->name == name) {
                    next = c;
                    break;
                }
            }
            if (!next) r.Fail("no object '" + name + "' under '" + target->PathName() + "'");
            target = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    const TypeInfo* info = nullptr;
    Component* component = nullptr;
    {
        auto at = r.Enter("component");
        info = &r.ComponentType(j["component"]);
        // Takes the first match in component order, so a second component of the same type cannot
        // be reached. The Transform is not in this list.
        for (Component* c : target->components) {
            if (info->isComponent(*c)) {
                component = c;
                break;
            }
        }
        if (!component) r.Fail("'" + target->PathName() + "' has no " + info->name + " component");
    }
    auto at = r.Enter("fields");
    info->readComponent(*component, j["fields"], r);
}

} // namespace Engine
