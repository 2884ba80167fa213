#pragma once

#include "engine/assets/OperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace Engine {

// An asynchronous instantiation: done when the copy exists (its Awake and OnEnable have run) or
// the instantiation failed.
class InstanceHandle : public OperationHandle {
public:
    InstanceHandle() = default;

    // The instance's root; empty until done, on failure, and once it is destroyed.
    Handle<GameObject> Result() const { return op ? op->instance : Handle<GameObject>(); }

private:
    friend class AssetLoader;
    explicit InstanceHandle(std::shared_ptr<AssetOperation> operation)
        : OperationHandle(std::move(operation)) {}
};

} // namespace Engine
