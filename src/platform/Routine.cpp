/*
 * Suspends and resumes coroutine routines from a frame loop. Each co_await of a wait lands in an
 * await_transform overload that records it in the promise; Resume later follows child links to the
 * innermost routine, asks Ready about its wait and continues it. Start takes over a routine's
 * frame, which is destroyed once the routine ends, fails or is stopped. Routines and conditions
 * may call back into the scheduler, so a running one is only marked stopped, and entries are
 * removed when no pass is active.
 */
#include "platform/Routine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"

namespace Norq {

namespace {
// Wake-ups compare against accumulated float time; without a little slack a wait lands a frame late.
constexpr double kWakeSlack = 1e-5;

// Except for end-of-frame waits, the frame stamp makes Ready hold the routine until a later frame,
// even for a zero-second wait. It also clears the condition, so While and Until must set theirs
// afterwards.
void Arm(Routine::promise_type& p, WaitKind kind) {
    p.wait = kind;
    p.suspendedFrame = Time::frameCount();
    p.condition = nullptr;
}

void ReportFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    Arm(*this, WaitKind::Seconds);
    until = Time::time() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Arm(*this, WaitKind::RealSeconds);
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Arm(*this, WaitKind::NextFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    Arm(*this, WaitKind::EndOfFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    Arm(*this, WaitKind::While);
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    Arm(*this, WaitKind::Until);
    condition = std::move(w.condition);
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// The routine has already run to its first wait. If it finished, its failure is reported and its
// frame freed here; that case and an empty routine return 0, while ids count from 1.
RoutineScheduler::Id RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    Routine::Handle h = routine.Release();
    if (h.done()) {
        if (h.promise().error) ReportFailure(h.promise().error);
        h.destroy();
        return 0;
    }
    const Id id = nextId_++;
    entries_.push_back(Entry{id, owner, h});
    return id;
}

// A routine that stops itself is only marked, since destroying an executing frame is undefined;
// Resume frees it afterwards. Otherwise the frame goes at once, along with awaited children, whose
// awaiters live in it.
void RoutineScheduler::Stop(Id id) {
    for (auto& e : entries_) {
        if (e.id != id || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            auto h = std::exchange(e.handle, {});
            h.destroy();
        }
    }
    Reap();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            auto h = std::exchange(e.handle, {});
            h.destroy();
        }
    }
    Reap();
}

bool RoutineScheduler::Ready(Routine::promise_type& p, bool endOfFrame) const {
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
    if (p.suspendedFrame >= Time::frameCount()) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // With until at 2.0 and time at 1.999995, the sum is 2.000005, so the routine wakes
            // now.
            return Time::time() + kWakeSlack >= p.until;
        case WaitKind::RealSeconds:
            return Time::realtimeSinceStartup() + kWakeSlack >= p.until;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::While:
            // An empty condition ends the wait, here and for Until.
            return !(p.condition && p.condition());
        case WaitKind::Until:
            return !p.condition || p.condition();
    }
    return false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
    ++resuming_;
    // Routines started during the pass lie beyond n and wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped || !entries_[i].handle) continue;
        Routine::Handle leaf = entries_[i].handle;
        while (leaf.promise().child) leaf = leaf.promise().child;
        // A wait condition runs inside the routine's frame: if it stops this very routine (by switching
        // its object off), the frame is freed only after the call.
        bool ready = false;
        entries_[i].running = true;
        try {
            ready = Ready(leaf.promise(), endOfFrame);
        } catch (...) {
            // A throwing condition fails its routine like a throw inside it, and only that one.
            ReportFailure(std::current_exception());
            // This ends the whole routine, so a parent awaiting the leaf cannot catch the error.
            entries_[i].stopped = true;
        }
        entries_[i].running = false;
        if (entries_[i].stopped) {
            if (auto h = std::exchange(entries_[i].handle, {})) h.destroy();
            continue;
        }
        if (!ready) continue;
        leaf.promise().wait = WaitKind::None;
        entries_[i].running = true;
        // A leaf that finishes hands control straight to its parent, so this call may run several
        // levels before something waits again or the outermost routine ends.
        leaf.resume();
        Entry& e = entries_[i];  // the list may have grown while the routine ran
        e.running = false;
        if (e.handle.done()) {
            if (e.handle.promise().error) ReportFailure(e.handle.promise().error);
            e.stopped = true;
        }
        if (e.stopped) {
            auto h = std::exchange(e.handle, {});
            h.destroy();
        }
    }
    --resuming_;
    Reap();
}

void RoutineScheduler::Reap() {
    // A pass in progress, including an outer one, needs its indices to stay put.
    if (resuming_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
}

bool RoutineScheduler::IsRunning(Id id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.stopped;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t c = 0;
    for (auto& e : entries_) c += e.stopped ? 0 : 1;
    return c;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        e.stopped = true;
        if (!e.running && e.handle) {
            auto h = std::exchange(e.handle, {});
            h.destroy();
        }
    }
    Reap();
}

}  // namespace Norq
