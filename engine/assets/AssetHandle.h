#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/content/DataAsset.h"
#include "engine/content/ObjectTemplate.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

// A load of one asset through the asset loader: a template (T = ObjectTemplate), a material
// (MaterialAsset) or another data asset. Copies share the load. Valid from the request until it is
// released through the loader; done once it succeeded or failed; PercentComplete goes from 0 to 1
// over the loader's load frames.
template <typename T> class AssetHandle {
public:
    using Pointer = std::shared_ptr<std::conditional_t<std::is_same_v<T, ObjectTemplate>, const T, T>>;

    AssetHandle() = default;

    bool IsValid() const { return op && !op->released; }
    bool IsDone() const { return op && (op->status == LoadStatus::Succeeded || op->status == LoadStatus::Failed); }
    float PercentComplete() const { return op ? op->progress : 0.0f; }
    LoadStatus Status() const { return op ? op->status : LoadStatus::None; }
    // The load's error message, when it failed.
    const std::string& Error() const {
        static const std::string none;
        return op ? op->error : none;
    }
    // The asset once loaded; empty before, after a failure and after the release.
    Pointer Result() const {
        if (!IsValid() || op->status != LoadStatus::Succeeded) return nullptr;
        if constexpr (std::is_same_v<T, ObjectTemplate>) return op->objectTemplate;
        else return std::dynamic_pointer_cast<T>(op->data);
    }

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : op(std::move(operation)) {}
    std::shared_ptr<AssetOperation> op;
};

} // namespace Engine
