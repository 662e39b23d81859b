#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Norq {

// Waits a routine can co_await. Time waits count scaled game time unless they say otherwise.
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitWhile {
    std::function<bool()> condition;
};
struct WaitUntil {
    std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, While, Until };

// A cooperative routine on C++20 coroutines. It runs at once up to its first wait; a component's
// routine scheduler then resumes it when the wait is over. Awaiting another routine runs that
// routine to its end first.
struct RoutineChildAwaiter;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::int64_t suspendedFrame = 0;
        std::function<bool()> condition;
        Handle child{};
        Handle parent{};
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(WaitUntil w);

        RoutineChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    friend struct RoutineChildAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// Awaiting a routine inside a routine: the child runs first, its failure surfaces in the parent.
struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    void await_suspend(Routine::Handle parent) noexcept {
        parent.promise().child = child.handle_;
        child.handle_.promise().parent = parent;
    }
    void await_resume() {
        if (child.handle_) {
            auto& cp = child.handle_.promise();
            if (cp.parent) cp.parent.promise().child = {};
            if (cp.error) std::rethrow_exception(cp.error);
        }
    }
};

inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return RoutineChildAwaiter{std::move(child)};
}

class Component;

// Runs every component's routines. Owned by the engine; resumes routines at fixed points in the
// frame and destroys their frames when their component is disabled or destroyed.
class RoutineScheduler {
public:
    using Id = std::uint64_t;

    ~RoutineScheduler();
    Id Start(Component* owner, Routine routine);
    void Stop(Id id);
    void StopAll(const Component* owner);
    // Resumes routines whose waits are over; endOfFrame selects the end-of-frame waits.
    void Resume(bool endOfFrame);
    bool IsRunning(Id id) const;
    std::size_t Count() const;
    void Clear();

private:
    struct Entry {
        Id id;
        const Component* owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(Routine::promise_type& p, bool endOfFrame) const;
    void Reap();
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace Norq
