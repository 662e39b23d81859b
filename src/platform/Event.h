#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Norq {

// A token for one listener of an event. Destroying (or resetting) it leaves the event; it is safe
// whether the event is still alive or not.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> state, void (*leave)(void*, std::uint64_t), std::uint64_t id)
        : state_(std::move(state)), leave_(leave), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept { *this = std::move(o); }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            leave_ = o.leave_;
            id_ = o.id_;
            o.leave_ = nullptr;
            o.id_ = 0;
        }
        return *this;
    }
    ~Connection() { Reset(); }

    void Reset() {
        if (leave_ && id_) {
            if (auto s = state_.lock()) leave_(s.get(), id_);
        }
        state_.reset();
        leave_ = nullptr;
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<void> state_;
    void (*leave_)(void*, std::uint64_t) = nullptr;
    std::uint64_t id_ = 0;
};

// A multicast callback list. Listeners are called in the order they joined. Raising is re-entrant:
// a listener that leaves (itself or another) during a raise is not called again, and listeners that
// join during a raise are first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Joins the event; the listener stays until the returned connection is destroyed.
    [[nodiscard]] Connection Connect(Handler fn) {
        return Connection(state_, &Leave, Add(nullptr, std::move(fn)));
    }

    // Joins under a key (usually the listener's address). Joining again with the same key does not
    // add a second call. Leave with Disconnect(key).
    void Connect(const void* key, Handler fn) {
        for (auto& s : state_->slots)
            if (s.fn && s.key == key) return;
        Add(key, std::move(fn));
    }
    void Disconnect(const void* key) {
        for (auto& s : state_->slots)
            if (s.key == key && s.fn) Kill(*state_, s);
        Tidy(*state_);
    }

    // Joins for the life of the program or the event (no token).
    void AddPermanent(Handler fn) { Add(nullptr, std::move(fn)); }

    bool HasListeners() const {
        for (auto& s : state_->slots)
            if (s.fn) return true;
        return false;
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (auto& s : state_->slots) n += s.fn ? 1 : 0;
        return n;
    }

    void Clear() {
        for (auto& s : state_->slots) Kill(*state_, s);
        Tidy(*state_);
    }

    void Invoke(Args... args) const {
        // Keep the state alive even if the owner of the event dies inside a handler.
        std::shared_ptr<State> st = state_;
        ++st->raising;
        const std::size_t n = st->slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Hold the handler: its slot may be cleared or moved while we are inside it.
            std::shared_ptr<const Handler> call = st->slots[i].fn;
            if (call) (*call)(args...);
        }
        if (--st->raising == 0 && st->dead) Compact(*st);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        std::uint64_t id;
        const void* key;
        std::shared_ptr<const Handler> fn;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        int raising = 0;
        bool dead = false;
    };

    std::uint64_t Add(const void* key, Handler fn) {
        if (!fn) return 0;
        std::uint64_t id = state_->nextId++;
        state_->slots.push_back(Slot{id, key, std::make_shared<const Handler>(std::move(fn))});
        return id;
    }
    static void Kill(State& st, Slot& s) {
        s.fn.reset();
        s.key = nullptr;
        st.dead = true;
    }
    static void Tidy(State& st) {
        if (st.raising == 0 && st.dead) Compact(st);
    }
    static void Compact(State& st) {
        std::erase_if(st.slots, [](const Slot& s) { return !s.fn; });
        st.dead = false;
    }
    static void Leave(void* p, std::uint64_t id) {
        auto& st = *static_cast<State*>(p);
        for (auto& s : st.slots)
            if (s.id == id && s.fn) {
                Kill(st, s);
                Tidy(st);
                return;
            }
    }

    std::shared_ptr<State> state_;
};

}  // namespace Norq
