#pragma once
// The shared state of one load request. A handle stays readable after the loader has released it:
// it keeps its own result alive, so Result() never dangles.

#include "engine/assets/AssetTypes.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace asset_detail {

enum class Status { Pending, Succeeded, Failed };

struct LoadState {
    std::string address;
    AssetKind kind = AssetKind::Text;
    Status status = Status::Pending;
    std::string error;
    std::shared_ptr<const void> result;
    std::function<void(const std::shared_ptr<LoadState>&)> onDone;
    bool hasOwner = false; // the callback is skipped once the owner is gone
    Ref<const Object> owner;
    int64_t requestFrame = 0;
    bool released = false;
};

} // namespace asset_detail

template <class T> class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<asset_detail::LoadState> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->status != asset_detail::Status::Pending; }
    bool Succeeded() const { return state_ && state_->status == asset_detail::Status::Succeeded; }
    bool Failed() const { return state_ && state_->status == asset_detail::Status::Failed; }
    // The loaded asset, or nullptr while pending and after a failure.
    const T* Result() const {
        return Succeeded() && state_->kind == T::kKind ? static_cast<const T*>(state_->result.get())
                                                       : nullptr;
    }
    const std::string& Error() const { return state_ ? state_->error : Empty(); }
    const std::string& Address() const { return state_ ? state_->address : Empty(); }
    bool IsReleased() const { return state_ && state_->released; }

    const std::shared_ptr<asset_detail::LoadState>& State() const { return state_; }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<asset_detail::LoadState> state_;
};

} // namespace engine
