/*
 * Checks coroutines that a component starts and the engine resumes: the kinds of wait, nesting,
 * stopping, and what happens when a routine or its condition throws. The fixture fixes the frame
 * length at 0.01 seconds, so a number of frames converts directly into a time. Routines report
 * through variables that the tests own, and several tests end by checking that the engine's
 * routine count is back to zero. Starting a routine runs it at once up to its first wait, so its
 * early effects are visible before any Tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(0.01));
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineTest, WaitScalesWithTimeScale) {
    Time::SetTimeScale(100);
    double resumedAtReal = -1;
    // The lambda captures nothing and gets its variable as a parameter. Parameters are kept in the
    // coroutine's frame, but captures would stay in the lambda object, a temporary that is gone by
    // the time the routine resumes.
    host->StartCoroutine([](double& out) -> Routine {
        co_await WaitForSeconds{2};
        out = Time::unscaledTime();
    }(resumedAtReal));
    engine.Tick();
    // At scale 100 a frame of 0.01 counts as one scaled second, so the wait for 2 ends on the
    // second frame, at 0.02 unscaled seconds.
    EXPECT_LT(resumedAtReal, 0);
    engine.Tick();
    EXPECT_NEAR(resumedAtReal, 0.02, 1e-9);
    // The scale is static state, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    bool done = false;
    host->StartCoroutine([](bool& d) -> Routine {
        co_await WaitForSecondsRealtime{0.05};
        d = true;
    }(done));
    // Four frames make 0.04 real seconds, short of 0.05; the fifth completes the wait although
    // scaled time stands still.
    engine.RunFrames(4);
    EXPECT_FALSE(done);
    engine.Tick();
    EXPECT_TRUE(done);
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, RunsEagerlyThenFrameByFrame) {
    std::vector<std::string> log;
    host->StartCoroutine([](std::vector<std::string>& l) -> Routine {
        l.push_back("begin");
        co_await NextFrame{};
        l.push_back("frame1");
        co_await WaitForEndOfFrame{};
        l.push_back("end-of-frame1");
        co_await NextFrame{};
        l.push_back("frame2");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.Tick();
    // Both steps belong to one Tick, because the end-of-frame wait is met later in the same frame
    // that resumed the routine.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame1", "end-of-frame1"}));
    engine.Tick();
    EXPECT_EQ(log.back(), "frame2");
}

TEST_F(RoutineTest, ConditionsAndNestedRoutines) {
    int flag = 0;
    std::vector<int> order;
    auto child = [](std::vector<int>& o, int& f) -> Routine {
        o.push_back(1);
        co_await WaitUntil{[&f] { return f >= 2; }};
        o.push_back(2);
    };
    host->StartCoroutine([](std::vector<int>& o, int& f, auto mk) -> Routine {
        co_await WaitWhile{[&f] { return f == 0; }};
        o.push_back(0);
        co_await mk(o, f);
        o.push_back(3);
    }(order, flag, child));
    engine.RunFrames(3);
    EXPECT_TRUE(order.empty());
    flag = 1;
    engine.Tick();
    // The outer routine resumes, adds 0 and starts the child, which runs at once and adds 1, all
    // in a single frame.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    engine.RunFrames(2);
    flag = 2;
    engine.Tick();
    // The reverse also takes no extra frame: the child adds 2 and ends, and the outer routine goes
    // on to add 3 in the same Tick.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// Locals of a routine frame that count themselves, so a leaked frame shows.
struct Counted {
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST_F(RoutineTest, DestroyedOwnerStopsRoutineMidWaitAndFreesItsFrames) {
    bool resumed = false;
    auto inner = [](bool& r) -> Routine {
        Counted c;
        co_await WaitForSeconds{1};
        r = true;
    };
    host->StartCoroutine([](bool& r, auto mk) -> Routine {
        auto holder = std::make_unique<Counted>();
        co_await mk(r);
        r = true;
    }(resumed, inner));
    // One object is a local of the inner routine and the other is held by a pointer in the outer
    // one, so both frames must be released for the count to reach 0.
    EXPECT_EQ(Counted::alive, 2);
    engine.Tick();
    Destroy(host->gameObject());
    // At 0.01 each this is two seconds, well past the one-second wait, so a routine that was still
    // alive would have resumed.
    engine.RunFrames(200);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingStopsAndSelfStopInsideRoutineIsSafe) {
    int steps = 0;
    host->StartCoroutine([](int& s, Host* h) -> Routine {
        for (;;) {
            ++s;
            // The code after this call still runs inside the stopped routine, so its frame must
            // last at least until the next wait is reached.
            if (s == 3) h->gameObject()->SetActive(false);  // stops this very routine
            co_await NextFrame{};
        }
    }(steps, host));
    engine.RunFrames(10);
    // The first step happens at the start and the other two in the first two frames; the remaining
    // eight frames add none.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    host->gameObject()->SetActive(true);
    EXPECT_EQ(host->StartCoroutine([]() -> Routine { co_await NextFrame{}; }()) != 0, true);
}

TEST_F(RoutineTest, FailuresAreReportedNotSwallowed) {
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel l, std::string_view s) {
        if (l == LogLevel::Error) errors.emplace_back(s);
    });
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        // The throw comes after a wait, so it happens inside Tick and not in StartCoroutine. The
        // engine has to catch it and log it.
        throw std::runtime_error("boom");
    }());
    engine.Tick();
    Log::SetSink(std::move(old));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(RoutineTest, RealtimeWaitsSeeStallsThatFrameStepsHide) {
    bool done = false;
    host->StartCoroutine([](bool& d) -> Routine {
        co_await WaitForSecondsRealtime{2};
        d = true;
    }(done));
    const double real0 = Time::realtimeSinceStartup();
    const double frame0 = Time::unscaledTime();
    engine.Tick(5.0);  // a stall: the frame step is clamped, the real clock is not
    EXPECT_NEAR(Time::realtimeSinceStartup() - real0, 5.0, 1e-9);
    EXPECT_NEAR(Time::unscaledTime() - frame0, Time::maximumDeltaTime(), 1e-9);
    // The wait of 2 seconds is measured on the real clock, which moved by 5, so one frame is
    // enough even though the frame step was clamped.
    EXPECT_TRUE(done);
}

// Starts a routine in Awake, then may switch itself or its object off.
struct StartsInAwake : Component {
    enum class Then { StayOn, DisableSelf, DeactivateObject };
    int* steps = nullptr;
    Then then = Then::StayOn;
    static Routine Count(int* s) {
        for (;;) {
            co_await NextFrame{};
            ++*s;
        }
    }
    void Awake() override {
        // At this point the component is not yet enabled, so whether the routine survives depends
        // on what the next two lines do.
        StartCoroutine(Count(steps));
        if (then == Then::DisableSelf) SetEnabled(false);
        if (then == Then::DeactivateObject) gameObject()->SetActive(false);
    }
};

TEST_F(RoutineTest, RoutinesStartFromAwakeOnlyIfTheComponentGoesOnToBeEnabled) {
    Testing::LogCapture log;
    int counts[3] = {0, 0, 0};
    const StartsInAwake::Then thens[3] = {StartsInAwake::Then::StayOn, StartsInAwake::Then::DisableSelf,
                                          StartsInAwake::Then::DeactivateObject};
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("g");
        // Adding the component to an inactive object delays its Awake, which leaves time to set
        // steps and then. On an active object Awake would start Count with a null pointer.
        g->SetActive(false);
        auto* c = g->AddComponent<StartsInAwake>();
        c->steps = &counts[i];
        c->then = thens[i];
        g->SetActive(true);  // Awake runs here, on activation
    }
    engine.RunFrames(3);
    EXPECT_EQ(counts[0], 3);
    // The routine waits before its first count, so 0 means it was never resumed.
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 0);
    // Dropping a routine because its component was switched off in Awake is ordinary behaviour and
    // must not raise a warning.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(engine.Routines().Count(), 1u);
}

TEST_F(RoutineTest, AThrowingOrSelfStoppingConditionEndsOnlyItsRoutine) {
    Testing::LogCapture log;
    int calls = 0;
    bool otherDone = false;
    host->StartCoroutine([](int& c) -> Routine {
        // The return type is written out because a lambda that only throws would otherwise be
        // deduced to return void, which is no condition.
        co_await WaitUntil{[&c]() -> bool {
            ++c;
            throw std::runtime_error("bad condition");
        }};
        ADD_FAILURE() << "resumed after its condition threw";
    }(calls));
    host->StartCoroutine(
        []() -> Routine { co_await WaitWhile{[]() -> bool { throw std::logic_error("while broke"); }}; }());
    // A bystander that needs two of the three frames; it finishes only if the failures in the
    // other routines do not cut the frame short.
    host->StartCoroutine([](bool& d) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        d = true;
    }(otherDone));
    // A condition that switches its own routine off: the routine stops, its frame outlives the call.
    GameObject* other = GameObject::Create("other");
    Host* otherHost = other->AddComponent<Host>();
    otherHost->StartCoroutine([](GameObject* g) -> Routine {
        // The condition returns true after switching its object off, so being stopped must take
        // priority over being satisfied.
        co_await WaitUntil{[g] {
            g->SetActive(false);
            return true;
        }};
        ADD_FAILURE() << "resumed after being switched off";
    }(other));
    engine.RunFrames(3);
    // One call in three frames shows that a condition that threw is not polled again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    const auto errors = log.Errors();
    // One error for each condition that threw; the routine that switched itself off adds none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad condition"), std::string::npos);
    EXPECT_NE(errors[1].find("while broke"), std::string::npos);
}

}  // namespace
