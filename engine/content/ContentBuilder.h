#pragma once

#include "engine/content/BuildNode.h"
#include "engine/content/BuildScope.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

class ContentDatabase;
class ContentReader;
class GameObject;
class ObjectTemplate;
class SceneAsset;
class Transform;
class World;
struct TypeInfo;

// Turns a template or a scene into scene objects, or only checks that it would build. Two passes
// per file: first every object and component (so that references can point forward), then the field
// values and overrides. A live build must run inside World::BeginBatch/EndBatch, so that Awake and
// OnEnable come after every field is set. Errors throw ContentException; a failed live build has
// already destroyed what it made (no callback ran on it).
class ContentBuilder {
public:
    // `world` null: check only.
    explicit ContentBuilder(ContentDatabase& database, World* world = nullptr);
    ~ContentBuilder();

    void Check(const ObjectTemplate& objectTemplate);
    void Check(const SceneAsset& scene);
    // Builds an instance under the parent (or at the root of the active scene); returns its root.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent);
    // Builds a scene's objects at the root of the world's active scene.
    void BuildScene(const SceneAsset& scene);

private:
    struct Pending {
        bool isOverride = false;
        BuildNode* node = nullptr;
        Component* component = nullptr;
        const TypeInfo* type = nullptr;
        const nlohmann::json* value = nullptr;
        std::vector<std::string> path;
    };

    BuildNode* BuildTemplate(const ObjectTemplate& objectTemplate, BuildNode* parent, Transform* liveParent);
    void BuildObjects(const nlohmann::json& objects, const std::string& file);
    BuildNode* Node(const nlohmann::json& node, BuildNode* parent, Transform* liveParent, BuildScope& scope,
                    ContentReader& r, std::vector<Pending>& pending);
    BuildNode* Instance(const nlohmann::json& node, BuildNode* parent, Transform* liveParent,
                        BuildScope& scope, ContentReader& r, std::vector<Pending>& pending);
    void ApplyPose(const nlohmann::json& node, BuildNode& built, ContentReader& r);
    void RegisterId(const nlohmann::json& node, BuildNode& built, BuildScope& scope, ContentReader& r);
    void ApplyPending(std::vector<Pending>& pending, ContentReader& r);
    void ApplyOverride(const Pending& p, ContentReader& r);
    void DestroyBuilt();

    ContentDatabase& database;
    World* world;
    std::vector<std::unique_ptr<BuildNode>> nodes;
    std::vector<GameObject*> builtRoots;
    std::vector<std::string> templateStack;
};

} // namespace Engine
