/*
 * Fills global services, counters and instances under one engine, destroys it, and then checks
 * that nothing reaches a second engine in the same process. Between the two engines, the services
 * must throw instead of answering. The test runs in that order: dirty the state and confirm it
 * took effect, check the gap, then read the state back under the second engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "spin/SlotController.h"
#include "core/SlotLineRenderer.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "progression/GameEvents.h"
#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "spin/LevelGUIController.h"
#include "spin/LooseState.h"
#include "ui/LobbyController.h"
#include "util/SimpleTween.h"

using namespace Norq;

namespace {

class CountingAds final : public IAds {
public:
    void ShowInter() override { ++inter; }
    void ShowReword(std::function<void()>) override {}
    bool isRewardReady() const override { return false; }
    int inter = 0;
};

// Everything a run leaves behind goes with its engine: a second engine in the same process starts
// as the first one did.
TEST(EngineRunTest, ASecondEngineStartsWithFreshServicesCountersAndInstances) {
    std::uint64_t firstDraw = 0;
    int commonCalls = 0;
    // Both the ad service and the call counter live outside the block, so they outlast the first
    // engine, and the counter can still be read after the second engine raises the same event.
    CountingAds ads;
    {
        Engine engine;
        int logged = 0;
        Log::SetSink([&](LogLevel, std::string_view) { ++logged; });
        SettingsStore::SetInt("nq_left_over", 5);
        Random::InitState(3);
        firstDraw = Random::NextU64();
        // One more draw moves the stream past its first value, so the final comparison holds only
        // if seeding really restarts it.
        Random::NextU64();
        SlotController::loads = 7;
        ++LooseState::loads;
        LobbyController::loadsCounter = 9;
        LevelGUIController::gameStarted = true;
        LevelGUIController::level = 4;
        SlotLineRenderer::AddSortingOrder = 5;
        GameObject::Create("Player")->AddComponent<SlotPlayer>();
        SimpleTween::Value(nullptr, 0, 1, 100);
        Connection spin = GameEvents::SpinEvent().Connect([](std::string) {});
        GameEvents::AddCommonEventHandler("left_over",
                                          CommonEventHandler([&](const std::string&) { ++commonCalls; }));
        IAds::SetInstance(&ads);
        engine.Tick(0.02);
        Log::Info("counted");

        // These checks show that the setup took effect; without them, the later checks for absence
        // could pass on state that was never there.
        ASSERT_NE(SlotPlayer::Instance(), nullptr);
        ASSERT_EQ(SimpleTween::tweenObjects().size(), 1u);
        ASSERT_TRUE(GameEvents::SpinEvent().HasListeners());
        ASSERT_EQ(&IAds::Instance(), &ads);
        ASSERT_GT(logged, 0);
    }

    EXPECT_FALSE(Engine::Exists());
    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // braced list the single element type that the loop needs.
    for (auto use : {+[] { SettingsStore::GetInt("nq_left_over"); }, +[] { Random::NextU64(); },
                     +[] { Log::SetMinLevel(LogLevel::Error); }, +[] { (void)SlotController::loads.value(); },
                     +[] { SimpleTween::Value(nullptr, 0, 1, 1); }, +[] { (void)SlotPlayer::Instance(); }}) {
        try {
            use();
            // Reached only if the call returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "a service answered without an engine";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "No engine is running");
        }
    }
    EXPECT_EQ(Log::MinLevel(), LogLevel::Info) << "without an engine the log keeps its default level";

    Engine second;
    EXPECT_FALSE(SettingsStore::HasKey("nq_left_over"));
    EXPECT_EQ(SlotController::loads, 1);
    EXPECT_EQ(LooseState::loads, 0);
    EXPECT_EQ(LobbyController::loadsCounter, 1);
    EXPECT_FALSE(LevelGUIController::gameStarted);
    EXPECT_EQ(LevelGUIController::level, 0);
    EXPECT_EQ(SlotLineRenderer::AddSortingOrder, 0);
    EXPECT_EQ(SlotPlayer::Instance(), nullptr);
    EXPECT_EQ(SimpleTween::Instance(), nullptr);
    EXPECT_TRUE(SimpleTween::tweenObjects().empty());
    EXPECT_FALSE(GameEvents::SpinEvent().HasListeners());
    GameEvents::OnCommonEvent("left_over", "{}");
    EXPECT_EQ(commonCalls, 0);
    EXPECT_NE(dynamic_cast<SilentAds*>(&IAds::Instance()), nullptr);
    EXPECT_FALSE(Log::SetSink({})) << "the first run's sink went with it";
    // Seeding again with 3 must reproduce the first draw made under the first engine.
    Random::InitState(3);
    EXPECT_EQ(Random::NextU64(), firstDraw) << "the same seed starts the same stream";
}

}  // namespace
