#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace Engine {

// An asynchronous instantiation: done when the copy exists (its Awake and OnEnable have run) or
// the instantiation failed.
class InstanceHandle {
public:
    InstanceHandle() = default;

    bool IsValid() const { return op && !op->released; }
    bool IsDone() const { return op && (op->status == LoadStatus::Succeeded || op->status == LoadStatus::Failed); }
    float PercentComplete() const { return op ? op->progress : 0.0f; }
    LoadStatus Status() const { return op ? op->status : LoadStatus::None; }
    const std::string& Error() const {
        static const std::string none;
        return op ? op->error : none;
    }
    // The instance's root; empty until done, on failure, and once it is destroyed.
    Handle<GameObject> Result() const { return op ? op->instance : Handle<GameObject>(); }

private:
    friend class AssetLoader;
    explicit InstanceHandle(std::shared_ptr<AssetOperation> operation) : op(std::move(operation)) {}
    std::shared_ptr<AssetOperation> op;
};

} // namespace Engine
