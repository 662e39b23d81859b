/*
 * Checks the balance display: how FormatCoins writes numbers, and how the amount text follows the
 * player's coins. The fixture builds a display without a player, and each test adds one when it
 * needs it, since the controller has to wait for a player to appear. Frames last a fixed 0.05 s,
 * so the length of a count can be measured in game time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/BalanceGUIController.h"

using namespace Norq;

namespace {

// Negative values show as 0, even INT64_MIN, which has no positive counterpart. The format "0,0"
// asks for at least two digits, so 7 becomes "07", yet zero itself stays "0". Without the comma
// there is no grouping, and "000" pads 5 to "005".
TEST(BalanceFormat, CoinsInTheDefaultFormat) {
    struct Case {
        std::int64_t value;
        const char* shown;
    } cases[] = {{0, "0"},
                 {-5, "0"},
                 {INT64_MIN, "0"},
                 {7, "07"},
                 {10, "10"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234567, "1,234,567"},
                 {INT64_MAX, "9,223,372,036,854,775,807"}};
    for (const Case& c : cases)
        EXPECT_EQ(BalanceGUIController::FormatCoins(c.value, "0,0"), c.shown) << c.value;
    EXPECT_EQ(BalanceGUIController::FormatCoins(1234567, "0"), "1234567");
    EXPECT_EQ(BalanceGUIController::FormatCoins(5, "000"), "005");
}

class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before any game object and reset in TearDown, so each test gets a fresh scene.
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(0.05));
        GameObject* hud = GameObject::Create("Balance");
        text = GameObject::Create("Amount", hud)->AddComponent<UIText>();
        balance = hud->AddComponent<BalanceGUIController>();
        balance->balanceAmountText = text;
    }
    void TearDown() override { engine.reset(); }
    void MakePlayer(std::int64_t coins) {
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        // Set before the player's first frame, so it starts with this balance instead of the
        // default.
        player->defCoinsCount = coins;
    }
    // Seconds of frames until the text shows the value, or -1 within the limit.
    double SecondsUntilShown(const std::string& shown, double limit) {
        const double t0 = Time::time();
        while (Time::time() - t0 < limit) {
            engine->Tick();
            if (text->text == shown) return Time::time() - t0;
        }
        return -1;
    }

    std::unique_ptr<Engine> engine;
    UIText* text = nullptr;
    BalanceGUIController* balance = nullptr;
    SlotPlayer* player = nullptr;
};

TEST_F(BalanceTest, WaitsForThePlayerThenShowsTheBalance) {
    engine->RunFrames(5);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(balance->balanceTween);
    MakePlayer(1000);
    engine->RunFrames(2);
    EXPECT_EQ(text->text, "1,000");
    ASSERT_TRUE(balance->balanceTween);
}

// The count time is the gain divided by 100 coins a second, held between 1 and 3 s. A gain of 50
// would take 0.5 s and gets 1 s; 1,000,000 would take 10,000 s and gets 3 s. The tolerance of
// 0.051 allows for one frame.
TEST_F(BalanceTest, RisesCountUpWithinOneToThreeSecondsAndDropsShowAtOnce) {
    MakePlayer(1000);
    engine->RunFrames(2);

    player->AddCoins(50);  // half a second at 100 coins a second: the least count time is 1 s
    engine->Tick();
    EXPECT_NE(text->text, "1,050");
    EXPECT_NEAR(SecondsUntilShown("1,050", 5), 1.0, 0.051);

    player->AddCoins(1000000);  // hours at 100 a second: the longest count time is 3 s
    // 30 frames of 0.05 s are 1.5 s, half of the 3 s count, so another 1.5 s must remain.
    engine->RunFrames(30);
    const std::string midway = text->text;
    EXPECT_NE(midway, "1,001,050");
    EXPECT_NE(midway, "1,050");
    EXPECT_NEAR(SecondsUntilShown("1,001,050", 5), 1.5, 0.051);

    player->AddCoins(-25);  // a bet
    // No frame runs between the charge and this check: a drop is written inside the change event
    // itself.
    EXPECT_EQ(text->text, "1,001,025");
    player->AddCoins(-2000000);  // the wallet never goes below zero
    EXPECT_EQ(text->text, "0");
}

TEST_F(BalanceTest, ALoadedBalanceIsWrittenDirectly) {
    MakePlayer(1000);
    engine->RunFrames(2);
    balance->LoadBalanceHandler(777);
    EXPECT_EQ(text->text, "777");
    // The handler writes the text and leaves the tween's value alone, so the two differ here on
    // purpose.
    EXPECT_EQ(balance->balanceTween->tValue, 1000);
}

TEST_F(BalanceTest, WithoutATextNothingIsCountedOrWritten) {
    // Clears the controller's reference while the text object lives on, so the test can still see
    // that nothing was written to it.
    balance->balanceAmountText.reset();
    MakePlayer(1000);
    engine->RunFrames(2);
    EXPECT_FALSE(balance->balanceTween);
    player->AddCoins(5);
    engine->RunFrames(2);
    EXPECT_EQ(text->text, "");
}

}  // namespace
