/*
 * Checks how game events get from the Raise calls to their listeners, both the typed events and
 * the common ones, which are found by a string id and carry a text parameter. The event hub is
 * global, so a test must leave no listener behind. Connections held in local variables end with
 * the test body, and those of components end with their object, but common handlers have to be
 * removed by hand with the handler that was added.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progression/GameEvents.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {

// Counts the spins it hears, the way an achievement does.
struct SpinCounter : Component {
    int spins = 0;
    // Runs inside the raise, after the spin is counted, so a test can destroy objects while
    // listeners are still being called.
    std::function<void()> onSpin;
    void Start() override {
        // Nothing here disconnects by hand: Listen ties the connection to the component, and it
        // ends when the component is destroyed.
        Listen(GameEvents::SpinEvent(), [this](std::string) {
            ++spins;
            if (onSpin) onSpin();
        });
    }
};

// Spins a machine from its own update, as the spin cycle does.
struct Machine : Component {
    std::string machineID = "slot_1";
    bool spinNow = false;
    void Update() override {
        if (!spinNow) return;
        // Cleared before the raise, so one request gives one spin, and a request made by a
        // listener during the raise is kept for the next update.
        spinNow = false;
        GameEvents::RaiseSpin(machineID);
    }
};

class GameEventsTest : public Testing::EngineTest {
protected:
    // Runs after the locals of the test body are gone, so a Connection held there has already
    // ended. A test that uses components must destroy them and tick before it returns.
    void TearDown() override {
        // The hub outlives every test; a listener left behind would leak into the next one.
        EXPECT_FALSE(GameEvents::SpinEvent().HasListeners());
        EXPECT_FALSE(GameEvents::WinEvent().HasListeners());
        EXPECT_FALSE(GameEvents::WinCoinsEvent().HasListeners());
        EXPECT_FALSE(GameEvents::ChangeJackpotEvent().HasListeners());
    }
};

}  // namespace

TEST_F(GameEventsTest, TypedEventsReachTheirListenersInOrder) {
    // Declared before the connections, so it outlives the listeners that write to it.
    std::vector<std::string> calls;
    Connection spinA =
        GameEvents::SpinEvent().Connect([&](std::string id) { calls.push_back("spinA " + id); });
    Connection spinB =
        GameEvents::SpinEvent().Connect([&](std::string id) { calls.push_back("spinB " + id); });
    Connection win = GameEvents::WinEvent().Connect([&](std::string id) { calls.push_back("win " + id); });
    Connection coins = GameEvents::WinCoinsEvent().Connect(
        [&](std::string id, std::int64_t c) { calls.push_back("coins " + id + " " + std::to_string(c)); });
    Connection jp =
        GameEvents::ChangeJackpotEvent().Connect([&](std::string id, std::string name, std::int64_t a) {
            calls.push_back("jp " + id + " " + name + " " + std::to_string(a));
        });

    GameEvents::RaiseSpin("m1");
    GameEvents::RaiseWin("m1");
    GameEvents::RaiseWinCoins("m1", 2);
    // The amount is more than 32 bits can hold, so a narrowing on the way would show in the text.
    GameEvents::RaiseChangeJackpot("m2", "mega", 5'000'000'000LL);
    EXPECT_EQ(calls, (std::vector<std::string>{"spinA m1", "spinB m1", "win m1", "coins m1 2",
                                               "jp m2 mega 5000000000"}));
}

// Has no expectations: it passes if each raise simply returns when nobody is connected.
TEST_F(GameEventsTest, RaisingWithoutListenersIsSkipped) {
    GameEvents::RaiseSpin("m1");
    GameEvents::RaiseWin("m1");
    GameEvents::RaiseWinCoins("m1", 10);
    GameEvents::RaiseChangeJackpot("m1", "mini", 1);
}

TEST_F(GameEventsTest, CoinsReachTheListenersWholeIn64Bits) {
    // The values sit at the edges where a narrower type would fail: 2147483648 is one more than a
    // signed 32-bit integer holds, and 2^53 + 1 is the first whole number that a double cannot
    // represent.
    const std::int64_t cases[] = {0, 7, 2147483648LL, (std::int64_t{1} << 53) + 1,
                                  std::numeric_limits<std::int64_t>::max()};
    // -1 is not among the cases, so hearing 0 differs from hearing nothing.
    std::int64_t heard = -1;
    Connection c = GameEvents::WinCoinsEvent().Connect([&](std::string, std::int64_t coins) { heard = coins; });
    for (std::int64_t k : cases) {
        GameEvents::RaiseWinCoins("m", k);
        EXPECT_EQ(heard, k);
    }
}

TEST_F(GameEventsTest, ListenerLeavingDuringTheRaiseIsNotCalledAgain) {
    int firstCalls = 0, secondCalls = 0;
    // Both exist before either is connected, because the first listener captures them by reference
    // and resets them when it runs.
    Connection first, second;
    first = GameEvents::SpinEvent().Connect([&](std::string) {
        ++firstCalls;
        first.Reset();
        // second was connected when the raise began and would be next, but it must be skipped from
        // this moment on.
        second.Reset();
    });
    second = GameEvents::SpinEvent().Connect([&](std::string) { ++secondCalls; });
    GameEvents::RaiseSpin("m");
    GameEvents::RaiseSpin("m");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_FALSE(GameEvents::SpinEvent().HasListeners());
}

TEST_F(GameEventsTest, DestroyingAListenersObjectDuringTheRaiseIsSafe) {
    GameObject* machineObject = GameObject::Create("machine");
    auto* machine = machineObject->AddComponent<Machine>();
    GameObject* killerObject = GameObject::Create("killer");
    auto* killer = killerObject->AddComponent<SpinCounter>();
    GameObject* victimObject = GameObject::Create("victim");
    auto* victim = victimObject->AddComponent<SpinCounter>();
    GameObject* selfObject = GameObject::Create("self");
    auto* self = selfObject->AddComponent<SpinCounter>();
    engine.Tick(1.0 / 60);  // everyone starts and joins
    ASSERT_EQ(GameEvents::SpinEvent().ListenerCount(), 3u);

    // The handles turn empty when their components are destroyed, so the test can ask about them
    // without touching the dead objects.
    Weak<SpinCounter> victimHandle(victim), selfHandle(self);
    // The killer goes on spinning after its victim is gone, so it holds it by a handle.
    killer->onSpin = [target = Weak<GameObject>(victimObject)] { Destroy(target.get()); };
    // A plain pointer is enough here: only one spin is raised before the object is gone, so the
    // callback does not run again.
    self->onSpin = [selfObject] { Destroy(selfObject); };
    machine->spinNow = true;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(killer->spins, 1);
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(selfHandle);
    EXPECT_EQ(GameEvents::SpinEvent().ListenerCount(), 1u)
        << "destroyed components leave at the end of the frame";

    // This spin runs the killer's callback once more, now with its target gone.
    machine->spinNow = true;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(killer->spins, 2);

    // Destruction waits for the end of the frame, so the tick is needed before TearDown looks for
    // leftover listeners.
    Destroy(killerObject);
    Destroy(machineObject);
    engine.Tick(1.0 / 60);
}

TEST_F(GameEventsTest, CommonHandlerAddedTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    std::vector<std::string> params;
    CommonEventHandler handler([&](const std::string& json) { params.push_back(json); });
    GameEvents::AddCommonEventHandler("twice", handler);
    GameEvents::AddCommonEventHandler("twice", handler);
    GameEvents::OnCommonEvent("twice", R"({"a":1})");
    EXPECT_EQ(params, (std::vector<std::string>{R"({"a":1})", R"({"a":1})"}));

    params.clear();
    // One call takes off one registration, so of the two one remains and "x" arrives once.
    GameEvents::RemoveCommonEventHandler("twice", handler);
    GameEvents::OnCommonEvent("twice", "x");
    EXPECT_EQ(params, (std::vector<std::string>{"x"}));

    // A different handler made from an equal callable is not the registered one.
    GameEvents::RemoveCommonEventHandler(
        "twice", CommonEventHandler([&](const std::string& json) { params.push_back(json); }));
    // The handler is right but the id is not, so the list under "twice" must stay as it is.
    GameEvents::RemoveCommonEventHandler("other id", handler);
    params.clear();
    GameEvents::OnCommonEvent("twice", "y");
    EXPECT_EQ(params, (std::vector<std::string>{"y"}));

    GameEvents::RemoveCommonEventHandler("twice", handler);
    params.clear();
    GameEvents::OnCommonEvent("twice", "z");
    EXPECT_TRUE(params.empty());
}

TEST_F(GameEventsTest, CommonEventsIgnoreUnknownIdsAndMissingHandlers) {
    GameEvents::OnCommonEvent("never registered", "{}");
    // Covers both ways to build a handler with nothing to call; adding, removing and raising must
    // all get by with it.
    GameEvents::AddCommonEventHandler("missing", CommonEventHandler());
    GameEvents::AddCommonEventHandler("missing", CommonEventHandler(nullptr));
    GameEvents::RemoveCommonEventHandler("missing", CommonEventHandler());
    GameEvents::OnCommonEvent("missing", "{}");

    int calls = 0;
    CommonEventHandler handler([&](const std::string&) { ++calls; });
    GameEvents::AddCommonEventHandler("ids", handler);
    // Ids must match exactly: another case or a trailing space makes a different id.
    GameEvents::OnCommonEvent("IDS", "");
    GameEvents::OnCommonEvent("ids ", "");
    EXPECT_EQ(calls, 0);
    GameEvents::RemoveCommonEventHandler("ids", handler);
}

TEST_F(GameEventsTest, CommonHandlersMayChangeTheirOwnListDuringTheCall) {
    std::vector<std::string> calls;
    CommonEventHandler late([&](const std::string&) { calls.push_back("late"); });
    CommonEventHandler removed([&](const std::string&) { calls.push_back("removed"); });
    // The callback has to name its own handler to remove it, so self is declared empty, captured
    // by reference and filled in afterwards.
    CommonEventHandler self;
    self = CommonEventHandler([&](const std::string&) {
        calls.push_back("self");
        GameEvents::RemoveCommonEventHandler("reentrant", self);
        GameEvents::RemoveCommonEventHandler("reentrant", removed);
        GameEvents::AddCommonEventHandler("reentrant", late);
    });
    CommonEventHandler stays([&](const std::string&) { calls.push_back("stays"); });
    GameEvents::AddCommonEventHandler("reentrant", self);
    GameEvents::AddCommonEventHandler("reentrant", removed);
    GameEvents::AddCommonEventHandler("reentrant", stays);

    GameEvents::OnCommonEvent("reentrant", "");
    // removed is taken out before its turn and is skipped, while late, added during the call,
    // waits for the next one. stays is still called although the list changed ahead of it.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "stays"}));
    calls.clear();
    GameEvents::OnCommonEvent("reentrant", "");
    // late was added at the end of the list, so it comes after stays, and only once, because self
    // ran a single time.
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "late"}));

    // TearDown checks the typed events only, so nothing would report these if they were left.
    // Their callbacks refer to locals of this test and must not outlive it.
    GameEvents::RemoveCommonEventHandler("reentrant", stays);
    GameEvents::RemoveCommonEventHandler("reentrant", late);
}
