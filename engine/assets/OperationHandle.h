#pragma once

#include "engine/assets/AssetOperation.h"

#include <memory>
#include <string>

namespace Engine {

// What every handle of the asset loader reports about its operation: whether it is still held,
// done (succeeded or failed), how far along it is, and why it failed. Copies share the operation.
class OperationHandle {
public:
    bool IsValid() const { return op && !op->released; }
    bool IsDone() const {
        return op && (op->status == LoadStatus::Succeeded || op->status == LoadStatus::Failed);
    }
    float PercentComplete() const { return op ? op->progress : 0.0f; }
    LoadStatus Status() const { return op ? op->status : LoadStatus::None; }
    // The operation's error message, when it failed.
    const std::string& Error() const {
        static const std::string none;
        return op ? op->error : none;
    }

protected:
    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<AssetOperation> operation) : op(std::move(operation)) {}
    friend class AssetLoader;
    std::shared_ptr<AssetOperation> op;
};

} // namespace Engine
