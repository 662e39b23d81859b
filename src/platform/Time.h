#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace Norq {

// Supplies the real time that passed since the previous frame. The game uses the steady clock; tests,
// headless sessions and the designer tool use a fixed step so that runs are fast and repeatable.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds of real time since the previous call (the first call returns the initial step).
    virtual double NextFrameSeconds() = 0;
};

class SteadyFrameClock final : public FrameClock {
public:
    double NextFrameSeconds() override;

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

class FixedFrameClock final : public FrameClock {
public:
    explicit FixedFrameClock(double step) : step_(step) {}
    double NextFrameSeconds() override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

// The device's local wall clock, used by the persistent timers. Injectable so tests can travel in time.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since the Unix epoch in UTC.
    virtual std::int64_t NowUtcSeconds() const = 0;
    // The same in milliseconds; clocks without a finer reading give whole seconds.
    virtual std::int64_t NowUtcMillis() const { return NowUtcSeconds() * 1000; }
    // Offset of local time from UTC in seconds at the given moment.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const = 0;
    std::int64_t NowLocalSeconds() const {
        const auto u = NowUtcSeconds();
        return u + LocalOffsetSeconds(u);
    }
    // Local time in milliseconds since 1970-01-01 00:00 of the local calendar.
    std::int64_t NowLocalMillis() const {
        const auto ms = NowUtcMillis();
        return ms + LocalOffsetSeconds(ms / 1000) * 1000;
    }
};

class SystemWallClock : public WallClock {
public:
    std::int64_t NowUtcSeconds() const override;
    std::int64_t NowUtcMillis() const override;
    std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const override;
};

// The system clock moved by a fixed number of seconds (the game's --clock-offset), so a player can
// walk through days without touching the machine's clock.
class OffsetWallClock final : public SystemWallClock {
public:
    explicit OffsetWallClock(std::int64_t offsetSeconds) : offset_(offsetSeconds) {}
    std::int64_t NowUtcSeconds() const override { return SystemWallClock::NowUtcSeconds() + offset_; }
    std::int64_t NowUtcMillis() const override { return SystemWallClock::NowUtcMillis() + offset_ * 1000; }

private:
    std::int64_t offset_;
};

// A clock that starts at a given moment and runs with the engine's frame time (headless runs with
// --now): fixed frame steps make its readings repeatable. The zone is UTC.
class EngineWallClock final : public WallClock {
public:
    explicit EngineWallClock(std::int64_t startUtcSeconds) : start_(startUtcSeconds) {}
    std::int64_t NowUtcSeconds() const override { return NowUtcMillis() / 1000; }
    std::int64_t NowUtcMillis() const override;
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return 0; }

private:
    std::int64_t start_;
};

// A clock that tests set and move by hand, to the millisecond.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t utcSeconds, std::int64_t offset = 0)
        : nowMs_(utcSeconds * 1000), offset_(offset) {}
    std::int64_t NowUtcSeconds() const override { return FloorDiv(nowMs_, 1000); }
    std::int64_t NowUtcMillis() const override { return nowMs_; }
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return offset_; }
    void Set(std::int64_t utcSeconds) { nowMs_ = utcSeconds * 1000; }
    void Advance(std::int64_t seconds) { nowMs_ += seconds * 1000; }
    void AdvanceMillis(std::int64_t ms) { nowMs_ += ms; }

private:
    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
    std::int64_t nowMs_;
    std::int64_t offset_;
};

// Parses "YYYY-MM-DDTHH:MM:SS" (a trailing "Z" allowed) or "YYYY-MM-DD" as UTC; false for anything else.
bool ParseIsoUtc(const std::string& text, std::int64_t& utcSeconds);

// Frame timing of one engine run.
struct TimeState {
    double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, realTime = 0, scale = 1,
           maxDelta = 1.0 / 3.0;
    std::int64_t frame = 0;
    // Null: the system clock.
    const WallClock* wall = nullptr;
};

// Frame timing as components see it: the running engine's. The engine advances it once per frame.
class Time {
public:
    // Scaled seconds of the current frame (0 while paused by a time scale of 0).
    static float deltaTime() { return static_cast<float>(S().delta); }
    static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
    // Scaled game time since start, and real frame time since start.
    static double time() { return S().time; }
    static double unscaledTime() { return S().unscaledTime; }
    // Real seconds that really passed, stalls and loads included (frame steps are clamped, this is not).
    static double realtimeSinceStartup() { return S().realTime; }
    static float timeScale() { return static_cast<float>(S().scale); }
    static void SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return S().frame; }
    // Longest real step one frame may take: a stall (or the first frame after a load) is not a jump.
    static double maximumDeltaTime() { return S().maxDelta; }
    static void SetMaximumDeltaTime(double seconds) { S().maxDelta = seconds; }

    // The engine's wall clock; with no engine running, the system clock.
    static const WallClock& Wall();
    // Replaces the wall clock; null restores the system clock. The caller keeps ownership.
    static void SetWallClock(const WallClock* clock);

    // Engine use: begins a new frame of the given real duration. elapsedRealSeconds is what really
    // passed since the previous frame, before the engine capped the step.
    static void Advance(double realSeconds) { Advance(realSeconds, realSeconds); }
    static void Advance(double realSeconds, double elapsedRealSeconds);

private:
    // Throws std::logic_error when no engine is running.
    static TimeState& S();
};

}  // namespace Norq
