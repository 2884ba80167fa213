#pragma once

#include "engine/assets/OperationHandle.h"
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
template <typename T> class AssetHandle : public OperationHandle {
public:
    using Pointer = std::shared_ptr<std::conditional_t<std::is_same_v<T, ObjectTemplate>, const T, T>>;

    AssetHandle() = default;

    // The asset once loaded; empty before, after a failure and after the release.
    Pointer Result() const {
        if (!IsValid() || op->status != LoadStatus::Succeeded) return nullptr;
        if constexpr (std::is_same_v<T, ObjectTemplate>)
            return op->objectTemplate;
        else
            return std::dynamic_pointer_cast<T>(op->data);
    }

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : OperationHandle(std::move(operation)) {}
};

} // namespace Engine
