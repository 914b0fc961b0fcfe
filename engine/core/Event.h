/*
 * Keeps a shared list of callback slots for an event and hands out move-only handles that each
 * take one slot out again. A handle holds only weak references, so it may outlive its event, and
 * disconnecting then does nothing. Calling the event walks a copy of the list, which lets
 * callbacks add or remove subscribers during the call.
 */
#pragma once
// Multicast callbacks. Add returns a Connection; destroying the connection removes the callback,
// so a subscriber that holds its connections as members unsubscribes when it dies.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    // A moved-from std::function may still hold its target, so the source is emptied explicitly;
    // otherwise its destructor would disconnect too.
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) {
            // Emptied before the call, so a nested or second Disconnect finds nothing to do.
            auto d = std::exchange(disconnect_, nullptr);
            d();
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Add(Callback cb) {
        auto slot = std::make_shared<Slot>(Slot{std::move(cb), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakState, weakSlot] {
            auto s = weakState.lock();
            auto sl = weakSlot.lock();
            if (!s || !sl) {
                return;
            }
            // The flag stops an Invoke already walking its copy, which the erase below cannot
            // reach.
            sl->alive = false;
            std::erase(s->slots, sl);
        });
    }

    // Calls every callback that was added before this call began and has not been removed since.
    void Invoke(Args... args) const {
        // The copied pointers keep a slot alive even while its own callback disconnects it.
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (slot->alive) {
                slot->fn(args...);
            }
        }
    }

    bool HasSubscribers() const { return !state_->slots.empty(); }
    size_t Count() const { return state_->slots.size(); }
    void Clear() {
        for (auto& slot : state_->slots) {
            slot->alive = false;
        }
        state_->slots.clear();
    }

private:
    struct Slot {
        Callback fn;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
