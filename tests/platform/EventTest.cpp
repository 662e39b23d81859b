/*
 * Exercises how listeners join and leave an event, either through a returned token or through a
 * key, and what a raise does when the listener list changes while it runs. The cases record calls
 * in counters or string lists and compare them with exact values, so an extra call fails a test
 * just as a lost one does. The last case reverses the usual lifetimes and lets the event die
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

using namespace Norq;

TEST(EventTest, ConnectionLeavesWhenDestroyedOrReset) {
    Event<int> event;
    std::vector<std::string> calls;
    Connection kept = event.Connect([&](int v) { calls.push_back("kept" + std::to_string(v)); });
    {
        Connection scoped = event.Connect([&](int v) { calls.push_back("scoped" + std::to_string(v)); });
        EXPECT_TRUE(scoped.Connected());
        event(1);
    }
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept1", "scoped1", "kept2"}));

    // Moving a token keeps one listener; resetting the moved-to token leaves.
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    EXPECT_EQ(event.ListenerCount(), 1u);
    moved.Reset();
    EXPECT_FALSE(event.HasListeners());
    moved.Reset();  // twice is harmless
}

TEST(EventTest, SameKeyJoinsOnceAndLeavesByKey) {
    Event<> event;
    int a = 0, b = 0;
    int keyA, keyB;
    event.Connect(&keyA, [&] { ++a; });
    // Adds 100 rather than 1 so that the wrong outcomes can be told apart: a would be 101 if both
    // listeners joined and 100 if the second replaced the first.
    event.Connect(&keyA, [&] { a += 100; });
    event.Connect(&keyB, [&] { ++b; });
    event();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    event.Disconnect(&keyA);
    event();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // After leaving, the key may join again.
    event.Connect(&keyA, [&] { ++a; });
    event();
    EXPECT_EQ(a, 2);
}

TEST(EventTest, JoinDuringRaiseIsCalledFromTheNextRaise) {
    Event<> event;
    std::vector<Connection> late;
    int lateCalls = 0;
    // The token goes into late because dropping it would remove the new listener at once. Each
    // raise adds one more listener.
    Connection joiner = event.Connect([&] { late.push_back(event.Connect([&] { ++lateCalls; })); });
    event();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(late.size(), 1u);
    event();
    EXPECT_EQ(lateCalls, 1) << "the first late listener is called; the second one joined during this raise";
}

TEST(EventTest, LeavingDuringRaiseStopsFurtherCalls) {
    Event<> event;
    std::vector<std::string> calls;
    Connection first, second, third;
    first = event.Connect([&] {
        calls.push_back("first");
        first.Reset();  // itself
        third.Reset();  // a later listener
    });
    second = event.Connect([&] { calls.push_back("second"); });
    third = event.Connect([&] { calls.push_back("third"); });
    event();
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, EventMayDieBeforeItsConnectionsOrDuringItsOwnRaise) {
    Connection orphan;
    {
        Event<int> event;
        orphan = event.Connect([](int) {});
        EXPECT_TRUE(orphan.Connected());
    }
    EXPECT_FALSE(orphan.Connected());
    orphan.Reset();

    auto owner = std::make_unique<Event<>>();
    int after = 0;
    // This destroys the event while its own raise is still on the stack, so the raise cannot
    // depend on the event object to reach the next listener.
    owner->AddPermanent([&] { owner.reset(); });
    owner->AddPermanent([&] { ++after; });
    (*owner)();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1) << "listeners of the raise in progress are still called";
}
