/*
 * Plays the shop, the timed deal and the no-money notice by pressing their buttons at screen
 * positions, then checks balances, texts and windows. One fixture reaches the lobby through the
 * start scene; the other builds a machine scene from its layout file. Both act through Player,
 * which turns a tap into pointer events plus frames. Wall time and frame time are separate in the
 * lobby tests: a countdown moves only when the manual clock is advanced, and its text follows once
 * some frames have run. Ads come from FakeAds, set up before the window that offers them opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/ShopTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/DealSaleController.h"
#include "rewards/DealSalePU.h"
#include "rewards/NoMoneyPU.h"
#include "rewards/RewardedAdButton.h"
#include "spin/NoMoneyOffer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/FakeAds.h"
#include "ui/GuiController.h"
#include "ui/WarningMessController.h"

namespace Norq {
namespace {

// Length of one frame. Player uses it for the engine's clock and for turning seconds into frames,
// so both stay in step: 0.5 s is 15 frames.
constexpr double kDt = 1.0 / 30;
constexpr std::int64_t kStart = 1798970400;  // 2027-01-03 10:00:00 UTC
const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";

// Corners 0 and 2 lie on a diagonal, so their midpoint is the centre. The object must exist and
// carry a UIRect.
Vector2 CenterOf(const GameObject* g) {
    const UIRect* rect = g->GetComponent<UIRect>();
    Vector3 c[4];
    rect->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// What the scene's window manager has open and showing.
template <class W>
W* Shown() {
    GuiController* gui = GuiController::Instance();
    // A window already flagged to close is passed over even while it is still on screen, so a test
    // sees null as soon as the closing has begun. Without a GuiController the list is empty and
    // the result is null too.
    for (PopUpsController* w : gui ? gui->GetAllPopUps() : std::vector<PopUpsController*>{})
        if (auto* t = dynamic_cast<W*>(w); t && t->IsVisible() && !t->close) return t;
    return nullptr;
}
// Other message boxes share this type, so the caption picks out the purchase notice. Visibility is
// not checked here, which is why callers also wait for IsVisible.
WarningMessController* Confirmation() {
    GuiController* gui = GuiController::Instance();
    for (PopUpsController* w : gui ? gui->GetAllPopUps() : std::vector<PopUpsController*>{})
        if (auto* box = dynamic_cast<WarningMessController*>(w); box && box->Caption() == "Succesfull!!!")
            return box;
    return nullptr;
}
// Looks only at objects that carry a UIButton. A null root gives null, so a failed outer lookup
// can be passed straight in and ends at the null check in Tap.
GameObject* Find(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (UIButton* b : root->GetComponentsInChildren<UIButton>())
        if (b->gameObject()->name == name) return b->gameObject();
    return nullptr;
}

// Holds the engine by reference, so the engine must outlive it; the fixtures declare the engine
// first for that reason.
class Player {
public:
    explicit Player(Engine& e) : engine(e) {
        e.SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        input.Attach(e);
    }
    ~Player() { input.Detach(); }
    // The button is held for one full frame before the release, so press and release are seen in
    // different frames, and two more frames let the handlers take effect. A failed null check
    // leaves only this method; the calling test runs on.
    void Tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        const Vector2 at = CenterOf(g);
        input.InjectPointerDown(at);
        engine.Tick();
        input.InjectPointerUp(at);
        engine.RunFrames(2);
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.1 s gives 3 frames and 0.6 s gives 18.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s / kDt + 0.5)); }
    // Stops as soon as the condition holds; the seconds are only an upper limit, 90 frames for the
    // default 3.
    bool Until(const std::function<bool()>& cond, double s = 3) {
        return engine.RunUntil(cond, static_cast<int>(s / kDt));
    }

    Engine& engine;
    InputSystem input;
};

// The lobby from the start scene, with the day's own reward out of the way.
class ShopLobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](LogLevel, std::string_view) {});
        // The manual clock goes in before the timer and the scenes below are created, so their
        // first reading of wall time is already the fixed start.
        Time::SetWallClock(&clock);
        { GlobalTimer running("dailyrewardmodern", 1, 0, 0, 0); }
        SettingsStore::SetInt("nextrewarddaymodern", 1);
        options.assetDir = kLobbyAssets;
        // These tests stay in the lobby, so a machine scene needs no more than one named object.
        options.buildMachineScene = [](const std::string& id) { GameObject::Create("machine " + id); };
        RegisterGameScenes(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
        ASSERT_TRUE(play.Until([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 10));
        play.Seconds(0.5);
        // A window still open at this point could lie over the bottom bar and take the taps meant
        // for it.
        ASSERT_TRUE(GuiController::Instance()->HasNoPopUp());
    }
    GameObject* Bar(const std::string& name) const { return Find(GameObject::Find("bottom bar"), name); }
    std::int64_t Coins() const { return SlotPlayer::Instance()->Coins(); }
    // Null until the shop has been opened once, and possibly not yet visible after that, so the
    // tests wait for both.
    PopUpsController* ShopWindow() const {
        GuiController* gui = GuiController::Instance();
        return gui ? gui->GetPopUpWindowByDescription(ShopTemplates::kShop) : nullptr;
    }

    // Members are destroyed in reverse order: play detaches its input while the engine still
    // exists.
    Engine engine;
    ManualWallClock clock{kStart};
    Player play{engine};
    GameSceneOptions options;
};

TEST_F(ShopLobbyTest, APackBoughtThroughTheShopsButtonsIsCreditedOnceAndConfirmed) {
    Testing::FakeAds ads(true, 2);
    play.Tap(Bar("shop"));
    ASSERT_TRUE(play.Until([&] { return ShopWindow() && ShopWindow()->IsVisible(); }));
    GameObject* pack = ShopWindow()->gameObject()->FindChild("panel/pack");
    ASSERT_NE(pack, nullptr);
    // The balance is taken before the ad, so the checks measure what was added and don't depend on
    // the starting coins.
    const std::int64_t before = Coins();
    play.Tap(Find(pack, "watch ad"));
    EXPECT_EQ(ads.shows, 1);
    // No extra wait comes before this check: the coins must be there within the three frames that
    // Tap runs.
    EXPECT_EQ(Coins(), before + ShopTemplates::kPackCoins);
    ASSERT_TRUE(play.Until([] { return Confirmation() && Confirmation()->IsVisible(); }));
    EXPECT_EQ(Confirmation()->Message(), "5,000 coins purchased successfull.");
    play.Tap(Find(Confirmation()->gameObject(), "yes"));
    // A second of frames after the confirmation gives a late or repeated credit time to show up in
    // the balance.
    play.Seconds(1);
    EXPECT_EQ(Coins(), before + ShopTemplates::kPackCoins);

    // The deal's pack, highlighted while the deal is on, pays its own amount.
    GameObject* deal = ShopWindow()->gameObject()->FindChild("panel/deal pack");
    ASSERT_NE(deal, nullptr);
    ASSERT_TRUE(deal->activeInHierarchy());
    play.Tap(Find(deal, "watch ad"));
    // Both amounts are summed from the same starting balance, so this also catches a deal button
    // that pays the ordinary pack again.
    EXPECT_EQ(Coins(), before + ShopTemplates::kPackCoins + ShopTemplates::kDealCoins);
}

TEST_F(ShopLobbyTest, WithoutAReadyAdTheButtonSaysItIsLoadingAndNothingIsBought) {
    Testing::FakeAds ads(false);
    play.Tap(Bar("shop"));
    ASSERT_TRUE(play.Until([&] { return ShopWindow() && ShopWindow()->IsVisible(); }));
    GameObject* button = Find(ShopWindow()->gameObject()->FindChild("panel/pack"), "watch ad");
    auto* ad = button->GetComponent<RewardedAdButton>();
    EXPECT_TRUE(ad->ShowsLoading());
    EXPECT_EQ(button->FindChild("label")->GetComponent<UIText>()->text, "LOADING AD...");
    // Opening the shop has already asked for an ad, so the count is kept here and the tap is
    // measured against it: with none ready, a press makes exactly one more request.
    const int asked = ads.requests;
    EXPECT_GE(asked, 1) << "opening the shop loads an ad";
    const std::int64_t before = Coins();
    play.Tap(button);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(ads.requests, asked + 1);
    // The label has to change by itself within three frames, without another tap.
    ads.ready = true;
    play.Seconds(0.1);
    EXPECT_EQ(button->FindChild("label")->GetComponent<UIText>()->text, "WATCH AD");
}

TEST_F(ShopLobbyTest, TheDealBannerCountsDownAndOpensTheDealWhichHidesItsButtonInThePause) {
    GameObject* banner = Bar("deal");
    UIText* label = banner->FindChild("label")->GetComponent<UIText>();
    EXPECT_EQ(label->text, "DEAL 03:00:00");
    // Running frames does not move the countdown. The clock is advanced by hand, and the frames
    // that follow only let the label catch up.
    clock.Advance(1);
    play.Seconds(0.1);
    EXPECT_EQ(label->text, "DEAL 02:59:59");
    play.Tap(banner);
    DealSalePU* window = nullptr;
    ASSERT_TRUE(play.Until([&] { return (window = Shown<DealSalePU>()) != nullptr; }));
    EXPECT_EQ(window->dealTimeText->text, "02:59:59");
    EXPECT_TRUE(window->thingBuyButton->gameObject()->activeSelf());

    // One second had already passed, so this lands one second beyond the deal's end. The banner
    // below still expects a full 03:00:00, so the pause is counted from when the end is noticed,
    // not from the scheduled end.
    clock.Advance(3 * 3600);
    play.Seconds(0.1);
    EXPECT_FALSE(DealSaleController::Instance()->IsDealTime());
    EXPECT_FALSE(window->thingBuyButton->gameObject()->activeSelf());
    EXPECT_EQ(window->dealTimeText->text, "00:00:00");
    EXPECT_EQ(label->text, "NEXT DEAL 03:00:00");

    // A closed window leaves the deal's events: the next period's start reaches only the banner.
    play.Tap(Find(window->gameObject(), "close"));
    ASSERT_TRUE(play.Until([] { return GuiController::Instance()->HasNoPopUp(); }));
    clock.Advance(3 * 3600);
    play.Seconds(0.1);
    EXPECT_EQ(label->text, "DEAL 03:00:00");
}

// A machine whose player cannot cover the bet: the notice offers coins for an ad and a lower bet.
class NoMoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](LogLevel, std::string_view) {});
        // A fixed seed makes the spins come out the same on each run.
        Random::InitState(5);
        // The builder runs when the scene is loaded and fills hud and player, so neither may be
        // used before LoadScene. The player is created before the machine is built.
        engine.RegisterScene(2, "fruits", [this] {
            GameScenes::BuildWindowLayer();
            ShopTemplates::AddToMachine();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
        });
        engine.LoadScene(2);
        ASSERT_TRUE(hud);
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        // The bet is set only once both the controls and the slot are up, so their own start-up
        // cannot overwrite it.
        ASSERT_TRUE(play.Until([this] { return controls->Started() && slot->Initialized(); }));
        play.Seconds(0.1);
        controls->SetSelectedLinesCount(20, false);
        // 20 lines at 5 a line make a bet of 100, more than the 57 or 0 coins the tests hand out,
        // so the first spin must be refused.
        controls->SetLineBet(5);
    }
    void TapSpin() { play.Tap(hud->spinButton->gameObject()); }
    // Gives the notice 18 frames to open, then returns null if it did not.
    NoMoneyPU* Box() {
        play.Seconds(0.6);
        return Shown<NoMoneyPU>();
    }

    Engine engine;
    Player play{engine};
    std::optional<MachineHud> hud;
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
};

TEST_F(NoMoneyTest, LowerBetSetsTheHighestBetTheBalanceCoversAndTheNextSpinPlays) {
    player->SetCoinsCount(57);
    TapSpin();
    EXPECT_FALSE(slot->ReelsSpin());
    NoMoneyPU* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message->text, "You have no money.");
    GameObject* lower = Find(box->gameObject(), "lower bet");
    ASSERT_TRUE(lower && lower->activeInHierarchy());
    play.Tap(lower);
    // 57 coins: 19 lines at 3 a line is the most of them a bet can take.
    EXPECT_EQ(controls->TotalBet(), 57);
    // The other choices stake less: 20 lines at 2 make 40, 14 at 4 make 56 and 11 at 5 make 55.
    EXPECT_EQ(controls->SelectedLinesCount(), 19);
    EXPECT_EQ(controls->LineBet(), 3);
    EXPECT_EQ(hud->linesText->text, "19");
    play.Seconds(1);
    EXPECT_EQ(Shown<NoMoneyPU>(), nullptr);
    TapSpin();
    EXPECT_TRUE(slot->ReelsSpin());
    // The bet took the whole balance: 57 - 57.
    EXPECT_EQ(player->ShownCoins(), 0);
}

TEST_F(NoMoneyTest, AnAdPaysTheCoinsOnceWhenNoBetIsCoveredAndTheSpinGoesOn) {
    Testing::FakeAds ads(true, 2);
    player->SetCoinsCount(0);
    TapSpin();
    NoMoneyPU* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Find(box->gameObject(), "lower bet")) << "no bet is covered: only the ad";
    play.Tap(Find(box->gameObject(), "watch ad"));
    EXPECT_EQ(player->Coins(), ShopTemplates::kPackCoins);
    ASSERT_TRUE(play.Until([] { return Confirmation() && Confirmation()->IsVisible(); }));
    EXPECT_EQ(Shown<NoMoneyPU>(), nullptr);
    play.Tap(Find(Confirmation()->gameObject(), "yes"));
    play.Seconds(1);
    // The ad alone does not restart the refused spin; the player presses again, now with 5,000
    // coins against a bet of 100, which leaves 4,900 on screen.
    TapSpin();
    EXPECT_TRUE(slot->ReelsSpin());
    // The spin's own win is settled at once and shown later: the balance on screen has paid the bet.
    EXPECT_EQ(player->ShownCoins(), ShopTemplates::kPackCoins - controls->TotalBet());
}

TEST(NoMoneyOfferBet, TheHighestCoveredBetPrefersMoreLinesAtTheSameTotal) {
    // A bet costs lines x line bet x hold. With 20 coins, 20 x 1 and 10 x 2 cost the same, and
    // more lines win. With 7 coins and hold 2, 3 x 1 x 2 = 6 is the most that fits. 5000 coins
    // stop at the limits, 20 x 20, and no coins or no lines means no bet.
    struct Case {
        std::int64_t balance;
        int maxLines, maxLineBet, hold;
        bool found;
        int lines, lineBet;
    } cases[] = {
        {57, 20, 20, 1, true, 19, 3}, {20, 20, 20, 1, true, 20, 1},    {0, 20, 20, 1, false, 0, 0},
        {7, 20, 20, 2, true, 3, 1},   {5000, 20, 20, 1, true, 20, 20}, {1, 0, 20, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        int lines = 0, lineBet = 0;
        EXPECT_EQ(NoMoneyOffer::FindCoveredBet(c.balance, c.maxLines, c.maxLineBet, c.hold, lines, lineBet),
                  c.found)
            << c.balance;
        // Without a covered bet only the return value matters; the two outputs are not checked.
        if (!c.found) continue;
        EXPECT_EQ(lines, c.lines) << c.balance;
        EXPECT_EQ(lineBet, c.lineBet) << c.balance;
    }
}

}  // namespace
}  // namespace Norq
