/*
 * Drives the tween pool through a real Engine: tests create tweens, advance time by fixed ticks
 * and then inspect the records in tweenObjects(). A record that finishes or is cancelled is marked
 * IsFree and later handed out again under a new ID, so a pointer kept by a test can come to stand
 * for a different tween. The first tests fix ids, delay, cycles and cancelling. The later ones let
 * callbacks cancel, reuse, remove or add records while the pool is being updated, where the order
 * of records in the pool decides what happens in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "util/SimpleTween.h"

using namespace Norq;
using CC = SimpleTween::CancelCondition;

namespace {

// GoogleTest builds a new fixture for each test, so each one begins with its own Engine and, as
// the run test below shows, an empty pool with ids from 2. Expectations on indexes and pool sizes
// depend on that.
class SimpleTweenTest : public ::testing::Test {
protected:
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Engine engine;
    std::vector<std::string> log;
};

// Runs a callback in its Update, which comes before the tweens of the same frame.
struct OnUpdate : Component {
    std::function<void()> fn;
    void Update() override {
        // Assigning nullptr to fn disarms the component; calling an empty std::function would
        // throw.
        if (fn) fn();
    }
};

}  // namespace

// The Engine of the first round is destroyed at the end of the loop body. The second round then
// proves that records, the id counter and the host object do not carry over into the next engine.
TEST(SimpleTweenRunTest, EveryRunStartsWithAnEmptyPoolAndIdTwo) {
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        GameObject* g = GameObject::Create("g");
        EXPECT_EQ(SimpleTween::Value(g, 0, 1, 1)->ID, 2);
        EXPECT_EQ(SimpleTween::Value(g, 0, 1, 1)->ID, 3);
        EXPECT_EQ(SimpleTween::tweenObjects().size(), 2u);
        GameObject* host = GameObject::Find("SimpleTween");
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(host->dontDestroyOnLoad());
        EXPECT_EQ(SimpleTween::Instance(), host->GetComponent<SimpleTween>());
        engine.Tick(0.1);
    }
}

TEST_F(SimpleTweenTest, IdsKeepGrowingWhenRecordsAreReused) {
    // The two durations differ so that one tick of 0.2 s finishes a but leaves b running, which
    // gives exactly one free record to reuse.
    auto* a = SimpleTween::Value(nullptr, 0, 1, 0.1f);
    auto* b = SimpleTween::Value(nullptr, 0, 1, 5);
    EXPECT_EQ(a->ID, 2);
    EXPECT_EQ(b->ID, 3);
    engine.Tick(0.2);
    EXPECT_TRUE(a->IsFree);
    auto* c = SimpleTween::Value(nullptr, 5, 6, 1);
    EXPECT_EQ(c, a) << "the first free record is reused";
    EXPECT_EQ(c->ID, 4);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 2u);
    // A stale id no longer reaches the reused record.
    SimpleTween::Cancel(2, false);
    EXPECT_FALSE(c->IsFree);
}

TEST_F(SimpleTweenTest, DelayTakesWholeFramesThenProgressStarts) {
    std::vector<float> values;
    auto* t = SimpleTween::Value(nullptr, 0, 1, 1)->SetDelay(0.5f)->SetOnUpdate([&](float v) {
        values.push_back(v);
    });
    engine.Tick(0.3);
    EXPECT_NEAR(t->delay, 0.2f, 1e-6f);
    engine.Tick(0.3);
    // The second frame overshoots the delay by 0.1 s, and that rest is not credited to the
    // progress: currTime stays 0 and no value is delivered until the next frame.
    EXPECT_NEAR(t->delay, -0.1f, 1e-6f);
    EXPECT_EQ(t->currTime, 0);
    EXPECT_TRUE(values.empty());
    engine.Tick(0.3);
    EXPECT_NEAR(t->currTime, 0.3f, 1e-6f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.3f, 1e-6f);
    // Two more frames bring the progress to 0.9 s, just short of the end. The next one passes it,
    // and the value is held at 1 instead of 1.2.
    Frames(2, 0.3);
    EXPECT_FALSE(t->IsFree);
    engine.Tick(0.3);  // 1.2 s of progress
    EXPECT_TRUE(t->IsFree);
    EXPECT_EQ(values.back(), 1.0f) << "the last update delivers exactly the end value";
}

TEST_F(SimpleTweenTest, ZeroTimeDeliversTheEndAtOnceAndCompletes) {
    std::vector<std::string> seen;
    // With no duration there is no fraction to compute, so the first tick has to deliver 7 itself.
    // The value comes before the completion, and the null callback added last neither replaces the
    // real one nor gets called.
    SimpleTween::Value(nullptr, 3, 7, 0)
        ->SetOnUpdate([&](float v) { seen.push_back("v" + std::to_string(int(v))); })
        ->AddCompleteCallBack([&] { seen.push_back("done"); })
        ->AddCompleteCallBack(nullptr);
    engine.Tick(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"v7", "done"}));
}

// Steps of 0.25 s and a 0.5 s cycle are exact in binary, so the values can be compared without a
// tolerance.
TEST_F(SimpleTweenTest, CycledTweenCompletesEveryCycleUntilCancelled) {
    int completions = 0;
    std::vector<float> values;
    auto* t = SimpleTween::Value(nullptr, 0, 1, 0.5f)
                  ->SetDelay(0.2f)
                  ->SetCycled()
                  ->SetOnUpdate([&](float v) { values.push_back(v); })
                  ->AddCompleteCallBack([&] { ++completions; });
    engine.Tick(0.25);  // the delay, once
    // The 0.05 s by which the first tick exceeded the delay is dropped, so a cycle takes two full
    // frames: 0.5, then 1 with the completion.
    Frames(2, 0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsFree);
    EXPECT_EQ(t->currTime, 0);
    EXPECT_EQ(t->currValue, 0) << "a new cycle starts from the start value";
    Frames(2, 0.25);
    EXPECT_EQ(completions, 2) << "the delay is not applied again";
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 0.5f, 1}));
    // Cancelling with true runs the completion once more, the third time, and also clears
    // IsCycled. Without that the record would start another cycle in the frames below.
    t->Cancel(true);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(t->IsFree);
    EXPECT_FALSE(t->IsCycled);
    Frames(4, 0.25);
    EXPECT_EQ(completions, 3);
}

TEST_F(SimpleTweenTest, CancelByObjectDeliversTheChosenValue) {
    GameObject* g = GameObject::Create("g");
    GameObject* other = GameObject::Create("other");
    // name is captured by value because the callbacks run long after track has returned. The text
    // is cut to four characters, so 1 is logged as 1.00 and 20 as 20.0.
    auto track = [&](const std::string& name, SimpleTweenObject* t) {
        t->SetOnUpdate([this, name](float v) {
             log.push_back(name + "=" + std::to_string(v).substr(0, 4));
         })->AddCompleteCallBack([this, name] { log.push_back(name + " done"); });
    };
    track("a", SimpleTween::Value(g, 0, 1, 1));
    track("b", SimpleTween::Value(g, 10, 20, 1));
    track("c", SimpleTween::Value(other, 0, 1, 1));
    engine.Tick(0.25);
    log.clear();

    // Both tweens on g end in pool order, and each delivers its end value before its completion. c
    // belongs to another object and stays silent.
    SimpleTween::Cancel(g, true, CC::SetEndValue);
    EXPECT_EQ(log, (std::vector<std::string>{"a=1.00", "a done", "b=20.0", "b done"}));
    log.clear();
    SimpleTween::Cancel(g, true);  // nothing left to cancel on g
    // A null object is no wildcard: c is still running on other here and must not be touched.
    SimpleTween::Cancel(nullptr, true);
    EXPECT_TRUE(log.empty());

    // Without a condition the value delivered is the current one, a quarter of the way from 0 to 1
    // after the 0.25 s tick.
    SimpleTween::Cancel(other, false);
    EXPECT_EQ(log, (std::vector<std::string>{"c=0.25"})) << "as is, without completion";
    log.clear();

    track("d", SimpleTween::Value(g, 0, 1, 1));
    track("e", SimpleTween::Value(other, 0, 1, 1));
    engine.Tick(0.5);
    log.clear();
    SimpleTween::Cancel(g, false, CC::SetStartValue);
    // The last argument may also be a plain number, which is delivered as it is: 0.75, although
    // the tween stood at 0.5.
    SimpleTween::Cancel(other, true, 0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"d=0.00", "e=0.75", "e done"}));
}

TEST_F(SimpleTweenTest, CancelByIdForceCancelAllAndRemove) {
    int done = 0;
    auto* a = SimpleTween::Value(nullptr, 0, 1, 1)->AddCompleteCallBack([&] { ++done; });
    auto* b = SimpleTween::Value(nullptr, 0, 1, 1)->AddCompleteCallBack([&] { ++done; });
    auto* c = SimpleTween::Value(nullptr, 0, 1, 1)->AddCompleteCallBack([&] { ++done; });
    // The ids are read while the tweens run. The check after Remove shows that a freed record
    // still carries its id until it is reused.
    const int bId = b->ID, cId = c->ID;
    SimpleTween::Cancel(a->ID, true, CC::SetEndValue);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->currValue, 1);
    // An id that matches no tween is ignored.
    SimpleTween::Cancel(12345, true);
    // This frees b and c without running their completions, so done stays at 1 from the cancelled
    // a.
    SimpleTween::ForceCancelAll();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(b->IsFree);
    EXPECT_TRUE(c->IsFree);

    // Remove takes the record out of the pool, whereas Cancel only marks it free. The pool goes
    // from three records to two, and c moves from index 2 to index 1.
    SimpleTween::Remove(bId);
    ASSERT_EQ(SimpleTween::tweenObjects().size(), 2u);
    EXPECT_EQ(SimpleTween::tweenObjects()[1]->ID, cId);
    SimpleTween::Remove(999);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 2u);
}

TEST_F(SimpleTweenTest, SetEaseOutsideTheTableIsLinear) {
    std::vector<SimpleTweenObject*> linear;
    for (int ease : {0, 31}) {
        // EaseInQuad is set first so that the fall back to linear is visible. A number outside the
        // table changes the curve, but easeAnim still stores the number as given.
        linear.push_back(SimpleTween::Value(nullptr, 0, 1, 1)->SetEase(EaseAnim::EaseInQuad)->SetEase(ease));
        EXPECT_EQ(linear.back()->EaseFunc, Ease::EaseLinear);
        EXPECT_EQ(static_cast<int>(linear.back()->easeAnim), ease);
    }
    auto* quad = SimpleTween::Value(nullptr, 0, 1, 1)->SetEase(EaseAnim::EaseInQuad);
    engine.Tick(0.25);
    for (auto* t : linear) EXPECT_NEAR(t->currValue, 0.25f, 1e-6f);
    // Quadratic ease-in squares the fraction: 0.25 * 0.25 = 0.0625, where the linear tweens stand
    // at 0.25.
    EXPECT_NEAR(quad->currValue, 0.0625f, 1e-6f);

    // Reuse falls back to the linear curve but keeps the old number until SetEase.
    SimpleTween::ForceCancelAll();
    // These two take the records at index 0 and 1, so that the third call gets index 2, the one
    // quad used.
    SimpleTween::Value(nullptr, 0, 1, 1);
    SimpleTween::Value(nullptr, 0, 1, 1);
    auto* reused = SimpleTween::Value(nullptr, 0, 1, 1);
    EXPECT_EQ(reused, quad);
    EXPECT_EQ(reused->EaseFunc, Ease::EaseLinear);
    EXPECT_EQ(reused->easeAnim, EaseAnim::EaseInQuad);
}

// Both kinds interpolate a Vector3, but the Move tween also writes it to the object's transform,
// while the Value tween only keeps it in currPosition.
TEST_F(SimpleTweenTest, VectorAndMoveTweens) {
    GameObject* g = GameObject::Create("mover");
    std::vector<Vector3> seen;
    auto* mv =
        SimpleTween::Move(g, {0, 0, 0}, {4, 8, 2}, 1)->SetOnUpdate([&](Vector3 p) { seen.push_back(p); });
    auto* val = SimpleTween::Value(g, {1, 1, 1}, {3, 1, 1}, 2);
    EXPECT_EQ(mv->stt, SimpleTweenObject::STT::Vector3TweenMove);
    EXPECT_EQ(val->stt, SimpleTweenObject::STT::Vector3Tween);
    // The move is a quarter done, so {4, 8, 2} gives {1, 2, 0.5}. The value tween lasts 2 s and is
    // an eighth done: x = 1 + 2 * 0.125 = 1.25.
    engine.Tick(0.25);
    EXPECT_EQ(g->transform.position(), (Vector3{1, 2, 0.5f}));
    EXPECT_EQ(seen.back(), (Vector3{1, 2, 0.5f}));
    EXPECT_EQ(val->currPosition, (Vector3{1.25f, 1, 1}));
    // The chosen end value goes the same way as a normal update, so the object itself jumps to {4,
    // 8, 2} as well.
    SimpleTween::Cancel(g, false, CC::SetEndValue);
    EXPECT_EQ(g->transform.position(), (Vector3{4, 8, 2}));
    EXPECT_EQ(val->currPosition, (Vector3{3, 1, 1}));
}

// Tweens die with their object: no update or completion after the object is destroyed, and the
// record goes back to the pool.
TEST_F(SimpleTweenTest, DestroyingTheObjectEndsItsTweensQuietly) {
    GameObject* g = GameObject::Create("g");
    GameObject* keeper = GameObject::Create("keeper");
    int updates = 0, completions = 0;
    auto* t =
        SimpleTween::Value(g, 0, 1, 1)->SetOnUpdate([&](float) { ++updates; })->AddCompleteCallBack([&] {
            ++completions;
        });
    auto* cycled =
        SimpleTween::Value(g, 0, 1, 0.1f)->SetCycled()->AddCompleteCallBack([&] { ++completions; });
    auto* mv = SimpleTween::Move(g, {0, 0, 0}, {1, 1, 1}, 1)->SetOnUpdate([&](Vector3) { ++updates; });
    auto* free = SimpleTween::Value(nullptr, 0, 1, 10);
    // One frame gives an update each from t and mv, and one completion from the 0.1 s cycled
    // tween. These counts must not change once g is destroyed.
    engine.Tick(0.1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);

    // Destroyed in an Update of the same frame, before the tweens step.
    keeper->AddComponent<OnUpdate>()->fn = [&] {
        Destroy(g);
        keeper->GetComponent<OnUpdate>()->fn = nullptr;
    };
    engine.Tick(0.1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t->IsFree);
    EXPECT_TRUE(cycled->IsFree);
    EXPECT_TRUE(mv->IsFree);
    EXPECT_FALSE(free->IsFree) << "a tween without an object runs on";

    // Cancelling for the dead object (as an owner does in OnDestroy) completes nothing either.
    SimpleTween::Cancel(g, true, CC::SetEndValue);
    EXPECT_EQ(completions, 1);
    // The freed records are reused.
    auto* again = SimpleTween::Value(keeper, 0, 1, 1);
    // t was created first, so its record is the first free one. The new id is higher than that of
    // free, the last tween made before it.
    EXPECT_EQ(again, t);
    EXPECT_GT(again->ID, free->ID);
    // Twenty frames cover the whole 1 s of the new tween. The unchanged count shows that the
    // reused record has lost the update callback of t.
    Frames(20, 0.1);
    EXPECT_EQ(updates, 2);
}

TEST_F(SimpleTweenTest, OwnerCancellingInOnDestroyRunsNoCompletion) {
    struct Owner : Component {
        int* completions = nullptr;
        // Completion is asked for on purpose: the object is already being destroyed at this point,
        // and that has to win over the true flag.
        void OnDestroy() override { SimpleTween::Cancel(gameObject(), true, CC::SetEndValue); }
    };
    int completions = 0;
    GameObject* g = GameObject::Create("window");
    g->AddComponent<Owner>()->completions = &completions;
    SimpleTween::Value(g, 0, 1, 1)->AddCompleteCallBack([&] { ++completions; });
    engine.Tick(0.1);
    Destroy(g);
    engine.Tick(0.1);
    EXPECT_EQ(completions, 0);
}

// Being inactive is not treated like being destroyed: three frames of 0.1 s still finish the 0.3 s
// tween on the hidden object.
TEST_F(SimpleTweenTest, TweensOfAnInactiveObjectKeepRunning) {
    GameObject* g = GameObject::Create("hidden");
    g->SetActive(false);
    bool done = false;
    SimpleTween::Value(g, 0, 1, 0.3f)->AddCompleteCallBack([&] { done = true; });
    Frames(3, 0.1);
    EXPECT_TRUE(done);
}

TEST_F(SimpleTweenTest, CallbackDestroyingItsObjectStopsTheCompletion) {
    GameObject* g = GameObject::Create("g");
    int completions = 0;
    SimpleTween::Value(g, 0, 1, 0.1f)->SetOnUpdate([&](float) { Destroy(g); })->AddCompleteCallBack([&] {
        ++completions;
    });
    // The 0.2 s step goes past the 0.1 s duration, so the update that destroys g is also the last
    // one. The completion due right after it in the same frame must be dropped.
    engine.Tick(0.2);
    EXPECT_EQ(completions, 0);
}

// Records made during the update wait for the next frame; a free record further on that a callback
// reuses is updated in the same frame.
TEST_F(SimpleTweenTest, TweensMadeByCallbacksFollowTheSameFrameRules) {
    // Two tweens without duration end in one tick and leave free records at index 0 and 1. The
    // next tween takes index 0, so its completion runs while index 1 is still ahead.
    auto* spare = SimpleTween::Value(nullptr, 0, 1, 0);
    SimpleTween::Value(nullptr, 0, 1, 0);
    engine.Tick(0.1);  // both are free now
    SimpleTweenObject* reused = nullptr;
    SimpleTweenObject* appended = nullptr;
    auto* first = SimpleTween::Value(nullptr, 0, 1, 0.1f)->AddCompleteCallBack([&] {
        reused = SimpleTween::Value(nullptr, 0, 1, 1);    // takes the free record at index 1
        appended = SimpleTween::Value(nullptr, 0, 1, 1);  // no free record left: a new one
    });
    EXPECT_EQ(first, spare);
    engine.Tick(0.1);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused, SimpleTween::tweenObjects()[1].get());
    // Index 1 is reached after the callback, so the reused record gets the 0.1 s of this very
    // frame. The appended record at index 2 still stands at 0 and moves only with the next tick.
    EXPECT_NEAR(reused->currTime, 0.1f, 1e-6f);
    EXPECT_EQ(appended, SimpleTween::tweenObjects()[2].get());
    EXPECT_EQ(appended->currTime, 0);
    engine.Tick(0.1);
    EXPECT_NEAR(appended->currTime, 0.1f, 1e-6f);
}

// The completion of one record adds up to 200 more while the pool is being walked. The pointers
// chained through the setters must stay valid although the list that holds the records grows.
TEST_F(SimpleTweenTest, ChainedRecordsStayValidWhileThePoolGrowsInCallbacks) {
    int done = 0;
    SimpleTween::Value(nullptr, 0, 1, 0.1f)->AddCompleteCallBack([&] {
        for (int i = 0; i < 200; ++i)
            SimpleTween::Value(nullptr, 0, 1, 0.1f)
                ->SetEase(EaseAnim::EaseOutBack)
                ->SetOnUpdate([](float) {})
                ->AddCompleteCallBack([&] { ++done; });
    });
    Frames(3, 0.1);
    EXPECT_EQ(done, 200);
}

TEST_F(SimpleTweenTest, CallbacksCancellingTheirOwnTween) {
    int completions = 0;
    SimpleTweenObject* self = nullptr;
    // self is assigned only when the whole chain has returned, but the callback first runs in
    // Tick, so it is set by then. Cancel delivers the value once more and so re-enters this
    // callback, where the inner Cancel finds the record already free.
    self = SimpleTween::Value(nullptr, 0, 1, 0.1f)
               ->SetOnUpdate([&](float) { self->Cancel(false); })
               ->AddCompleteCallBack([&] { ++completions; });
    engine.Tick(0.2);
    EXPECT_TRUE(self->IsFree);
    EXPECT_EQ(completions, 0) << "cancelled in its last update: no completion";

    // Cancelled with completion; the completion starts a tween that reuses the freed record. The new
    // tween must survive the rest of the cancel and of the frame.
    int second = 0;
    SimpleTweenObject* next = nullptr;
    auto* a = SimpleTween::Value(nullptr, 0, 1, 1)->AddCompleteCallBack([&] {
        next = SimpleTween::Value(nullptr, 0, 1, 0.5f)->SetOnUpdate([&](float) {})->AddCompleteCallBack([&] {
            ++second;
        });
    });
    EXPECT_EQ(a, self);
    engine.Tick(0.1);
    // The record is freed before the completion runs, which is why Value inside it can return the
    // same record. Whatever Cancel does afterwards must leave the new tween alone.
    a->Cancel(true);
    EXPECT_EQ(next, a) << "the freed record was reused";
    EXPECT_FALSE(next->IsFree);
    Frames(5, 0.1);
    EXPECT_EQ(second, 1);

    // A completion that replaces its record's callbacks and removes the record from the pool.
    int removedUpdates = 0;
    SimpleTweenObject* r = nullptr;
    r = SimpleTween::Value(nullptr, 0, 1, 0.1f)->SetOnUpdate([&](float) {
        ++removedUpdates;
        // This replaces the callback while it is running, and the next line still reads the
        // captured r. The code that calls it therefore has to keep the running callback alive
        // until it returns, even when the record leaves the pool.
        r->SetOnUpdate([](float) {});
        SimpleTween::Remove(r->ID);
    });
    const std::size_t before = SimpleTween::tweenObjects().size();
    engine.Tick(0.05);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), before - 1);
    Frames(3, 0.1);
    EXPECT_EQ(removedUpdates, 1);
}

TEST_F(SimpleTweenTest, UpdateCallbackReusingItsOwnCancelledRecord) {
    std::vector<std::string> seen;
    SimpleTweenObject* t = nullptr;
    t = SimpleTween::Value(nullptr, 0, 1, 1)->SetOnUpdate([&](float) {
        seen.push_back("old");
        t->Cancel(false);  // delivers once more, re-entering this callback with the record free
        // The outer call cancels, and the nested call finds the record free and starts the 5 to 6
        // tween on it. Back in the outer call IsFree is false again, so it returns and no second
        // tween is made.
        if (!t->IsFree) return;
        SimpleTween::Value(nullptr, 5, 6, 1)->SetOnUpdate([&](float v) {
            seen.push_back(std::to_string(int(v)));
        });
    });
    engine.Tick(0.1);
    ASSERT_EQ(SimpleTween::tweenObjects().size(), 1u);
    EXPECT_FALSE(t->IsFree);
    EXPECT_EQ(t->startValue, 5);
    engine.Tick(0.1);
    EXPECT_EQ(seen.back(), "5");
}

TEST_F(SimpleTweenTest, LargePoolShrinksByOneIdleRecordPerFrame) {
    for (int i = 0; i < 60; ++i) SimpleTween::Value(nullptr, 0, 1, 0.05f);
    engine.Tick(0.1);  // all complete in this frame; the last one seen free goes
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 59u);
    Frames(5, 0.1);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 54u);
    // Four of these frames take the pool from 54 to 50; the other sixteen must remove nothing,
    // although all the records are idle.
    Frames(20, 0.1);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 50u) << "trimming stops at 50";
}

TEST_F(SimpleTweenTest, TrimmingKeepsARecordThatACallbackReusedLaterInTheFrame) {
    for (int i = 0; i < 60; ++i) SimpleTween::Value(nullptr, 0, 1, 5);
    // Record 0 is seen free first in the frame; the last record completes later in the same frame and
    // its completion starts a tween, which takes record 0.
    SimpleTween::tweenObjects()[0]->Cancel(false);
    SimpleTweenObject* started = nullptr;
    auto* last = SimpleTween::tweenObjects()[59].get();
    last->Cancel(false);
    // Rebuild restarts this very record. Value would have taken record 0, the first free one, and
    // spoiled the setup.
    last->Rebuild(nullptr, 0, 1, 0.05f);
    // Cycling keeps record 59 in use after it completes, so record 0 is the only one seen free in
    // this frame and the only candidate for trimming.
    last->SetCycled()->AddCompleteCallBack([&] {
        if (!started) started = SimpleTween::Value(nullptr, 0, 1, 5);
    });
    engine.Tick(0.1);
    ASSERT_EQ(started, SimpleTween::tweenObjects()[0].get());
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 60u) << "the reused record is running and stays";
    EXPECT_FALSE(started->IsFree);
}

TEST_F(SimpleTweenTest, ACompletionCancellingItsOwnTweenDoesNotCompleteTwice) {
    GameObject* g = GameObject::Create("window");
    int first = 0, other = 0;
    SimpleTween::Value(g, 0, 1, 0.1f)->SetCycled()->AddCompleteCallBack([&] {
        ++first;
        // The cancel asks for completions while the completion of this tween is still running. It
        // must complete the other tween but not call this callback again, or it would recurse.
        SimpleTween::Cancel(g, true);  // closes everything on the window, this tween included
    });
    SimpleTween::Value(g, 0, 1, 5)->AddCompleteCallBack([&] { ++other; });
    // The other tween has more than 4 s left after these frames, so its single completion can only
    // come from the cancel.
    Frames(3, 0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(SimpleTween::tweenObjects()[0]->IsFree) << "cancelled: the cycle does not go on";
}
