/*
 * Checks the player's control panel on a machine scene: how values are clamped, which events a
 * change raises, what the texts show, what a spin costs and what gets stored. Build makes the
 * scene, and tests that need texts, a menu or a hold feature pass it a callback that attaches
 * them. Record subscribes to the panel's change events and turns each into a short line of text,
 * so the effect of a call can be compared as an ordered list. Calls then go straight to the panel
 * or through its buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "spin/HoldFeature.h"
#include "spin/SlotMenuController.h"
#include "spin/SpinTestKit.h"
#include "ui/SceneButton.h"

using namespace Norq;
using namespace Norq::SpinKit;

namespace {

class SlotControlsTest : public SpinTest {
protected:
    // Call this after Build, because it connects to the panel that controls points at; anything
    // raised during the build is not recorded. The local helper add is copied into every callback,
    // as it is gone when this method returns, and the connections are kept in hooks.
    void Record() {
        auto add = [this](std::string s) { events.push_back(std::move(s)); };
        hooks.push_back(controls->ChangeLineBetEvent.Connect(
            [add](std::int64_t v) { add("line bet " + std::to_string(v)); }));
        hooks.push_back(controls->ChangeTotalBetEvent.Connect(
            [add](std::int64_t v) { add("total " + std::to_string(v)); }));
        hooks.push_back(controls->ChangeSelectedLinesEvent.Connect(
            [add](int v, bool burn) { add("lines " + std::to_string(v) + (burn ? " burn" : "")); }));
        hooks.push_back(
            controls->ChangeFreeSpinsEvent.Connect([add](int v) { add("free " + std::to_string(v)); }));
        hooks.push_back(
            controls->ChangeAutoSpinsEvent.Connect([add](int v) { add("auto count " + std::to_string(v)); }));
        hooks.push_back(controls->ChangeAutoSpinsCounterEvent.Connect(
            [add](int c, int n) { add("counter " + std::to_string(c) + "/" + std::to_string(n)); }));
        hooks.push_back(
            controls->ChangeAutoSpinModeEvent.Connect([add](bool a) { add(a ? "auto on" : "auto off"); }));
    }
    // Makes a text object under the panel, so controls must be set before the first call.
    UIText* Text(const char* name) {
        return GameObject::Create(name, controls->gameObject())->AddComponent<UIText>();
    }

    std::vector<std::string> events;
    std::vector<Connection> hooks;
};

}  // namespace

TEST_F(SlotControlsTest, ValuesAreClampedAndOnlyRealChangesRaiseEvents) {
    Build();
    Record();
    // One call and the exact events it must raise, in order. An empty list means that the call
    // must stay silent, for instance because the clamped value equals the old one.
    struct Step {
        std::function<void()> act;
        std::vector<std::string> want;
    };
    // The steps build on each other. With three lines, a line bet of 25 is cut to 20 and the total
    // becomes 20 * 3 = 60; one less gives 19 * 3 = 57. Adding INT32_MAX to three lines must end at
    // three and not wrap to a negative count. The auto spin counter has a lower limit but is not
    // capped by the count: -7 gives 0/2, while 3 gives 3/2.
    const std::vector<Step> steps = {
        {[&] { controls->SetLineBet(0); }, {}},  // 1 already
        {[&] { controls->SetLineBet(25); }, {"line bet 20", "total 60"}},
        {[&] { controls->SetLineBet(20); }, {}},
        {[&] { controls->LineBetMinus_Click(); }, {"line bet 19", "total 57"}},
        {[&] { controls->SetSelectedLinesCount(0, true); }, {"lines 1 burn", "total 19"}},
        {[&] { controls->SetSelectedLinesCount(99, false); }, {"lines 3", "total 57"}},
        {[&] { controls->AddSelectedLinesCount(INT32_MAX, false); }, {}},
        {[&] { EXPECT_FALSE(controls->ApplyFreeSpin()); }, {}},
        {[&] { controls->SetFreeSpinsCount(-4); }, {}},
        {[&] { controls->AddFreeSpins(3); }, {"free 3"}},
        {[&] { EXPECT_TRUE(controls->ApplyFreeSpin()); }, {"free 2"}},
        {[&] { controls->LoadFreeSpins(); }, {"free 0"}},
        {[&] { controls->SetAutoSpinsCount(0); }, {}},
        {[&] { controls->AutoSpinPlus_Click(); }, {"auto count 2"}},
        {[&] { controls->SetAutoSpinsMode(); }, {"auto on"}},  // counter already 0
        {[&] { controls->IncAutoSpinsCounter(); }, {"counter 1/2"}},
        {[&] { controls->SetAutoSpinsCounter(-7); }, {"counter 0/2"}},
        {[&] { controls->SetAutoSpinsCounter(3); }, {"counter 3/2"}},
        {[&] { controls->SetAutoSpinsMode(); }, {"counter 0/2", "auto on"}},
        {[&] { controls->ResetAutoSpinsMode(); }, {"auto off"}},
        {[&] { controls->ResetAutoSpinsMode(); }, {"auto off"}},  // raised even when already off
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // Without this, a step would also see the events of the steps before it.
        events.clear();
        steps[i].act();
        EXPECT_EQ(events, steps[i].want);
    }
}

TEST_F(SlotControlsTest, PanelTextsFollowTheValues) {
    UIText *lineBet, *totalBet, *lines, *freeText, *freeCount, *autoCount, *info, *winAmount;
    Build([&](MachineScene& s) {
        // Raised above the usual 20, so that the total can reach four digits and show a thousands
        // separator.
        s.controls->maxLineBet = 1000;
        // Text() hangs its objects under controls, so the member has to be set before the lines
        // below use it.
        controls = s.controls;
        s.controls->LineBetSumText = lineBet = Text("LineBet");
        s.controls->TotalBetSumText = totalBet = Text("TotalBet");
        s.controls->LinesCountText = lines = Text("Lines");
        s.controls->FreeSpinText = freeText = Text("Free");
        s.controls->FreeSpinCountText = freeCount = Text("FreeCount");
        s.controls->AutoSpinsCountText = autoCount = Text("AutoCount");
        s.controls->InfoText = info = Text("Info");
        s.controls->WinAmountText = winAmount = Text("Win");
    });
    EXPECT_EQ(lineBet->text, "1");
    // A line bet of 1 on three lines.
    EXPECT_EQ(totalBet->text, "3");
    EXPECT_EQ(lines->text, "3");
    EXPECT_EQ(autoCount->text, "1");
    EXPECT_EQ(freeText->text, "");
    EXPECT_EQ(winAmount->text, "0");
    EXPECT_EQ(info->text, "Click to SPIN to start!");

    controls->SetLineBet(3);
    EXPECT_EQ(totalBet->text, "9");  // plain below 10
    controls->SetSelectedLinesCount(2, false);
    controls->SetLineBet(617);
    // 617 on two lines is 1,234.
    EXPECT_EQ(totalBet->text, "1,234");
    EXPECT_EQ(lineBet->text, "617");
    controls->AddFreeSpins(4);
    EXPECT_EQ(freeText->text, "Free");
    EXPECT_EQ(freeCount->text, "4");
    controls->SetAutoSpinsCount(12);
    EXPECT_EQ(autoCount->text, "12");

    // A win counts up (at least half a second) and is shown with two digits at least.
    player->SetWinCoinsCount(5);
    // After three frames the count must still be on its way to 5; after 15 more it must have
    // arrived.
    engine->RunFrames(3);
    EXPECT_NE(winAmount->text, "05");
    engine->RunFrames(15);
    EXPECT_EQ(winAmount->text, "05");
    EXPECT_EQ(info->text, "05");
    player->SetWinCoinsCount(0);  // a drop is shown at once
    EXPECT_EQ(winAmount->text, "0");
    controls->SetSelectedLinesCount(1, false);
    // With the win gone and the lines changed, the prompt is back where the amount stood.
    EXPECT_EQ(info->text, "Click to SPIN to start!");
    EXPECT_EQ(controls->FormatCoins(1234567), "1,234,567");
    // Two digits at least means that 0 becomes "00" here, although the win text above shows a
    // plain "0" when there is no win.
    EXPECT_EQ(controls->FormatCoins(0), "00");
    EXPECT_EQ(controls->FormatCoins(-1234), "-1,234");
    // The smallest 64-bit value has no positive counterpart in the same type, so the digits cannot
    // be had by simply negating it.
    EXPECT_EQ(controls->FormatCoins(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST_F(SlotControlsTest, HoldMultiplierScalesTheBetTheChargeAndTheStatistics) {
    HoldFeature* hold = nullptr;
    UIText* totalBet = nullptr;
    Build([&](MachineScene& s) {
        hold = s.controls->gameObject()->AddComponent<HoldFeature>();
        // Fewer toggles than reels: no reel is kept, but holding still costs its multiplier.
        auto* toggle = GameObject::Create("Hold", s.controls->gameObject())->AddComponent<SceneButton>();
        toggle->canFixed = true;
        hold->holdButtons.emplace_back(toggle);
        s.controls->hold = hold;
        totalBet = GameObject::Create("TotalBet", s.controls->gameObject())->AddComponent<UIText>();
        s.controls->TotalBetSumText = totalBet;
    });
    hold->Toggle(0);
    // One coin on each of three lines is 3, and holding doubles it to 6.
    EXPECT_EQ(controls->TotalBet(), 6);
    EXPECT_TRUE(scene.slot->GetHoldFlags().empty());
    EXPECT_EQ(totalBet->text, "6");
    ForceStops(kLossStops);
    spinButton->ClickEvent();
    // The charge is taken at the click, before the reels come to rest: 500 - 6 = 494.
    EXPECT_EQ(player->Coins(), 494);
    ASSERT_TRUE(RunUntilResting());
    ASSERT_EQ(SlotStatistic::Get().size(), 1u);
    // The statistics must record the doubled bet that was really paid, not the plain 3.
    EXPECT_DOUBLE_EQ(SlotStatistic::Get().back().bet, 6);
    hold->SetEnabled(false);  // a hold feature that is off costs nothing
    EXPECT_EQ(controls->TotalBet(), 3);
}

TEST_F(SlotControlsTest, ActivitySwitchesEveryControlAndCanBeSavedAndRestored) {
    SlotMenuController* menu = nullptr;
    UIButton* sceneButton = nullptr;
    Build([&](MachineScene& s) {
        menu = s.controls->gameObject()->AddComponent<SlotMenuController>();
        s.controls->menuController = menu;
        // No field of the panel refers to this button, yet switching the controls must reach it
        // too.
        sceneButton = GameObject::Create("MaxBet", s.controls->gameObject())->AddComponent<UIButton>();
    });
    // The three flags act separately: the first switches the menu, the lines and the scene button,
    // the second the spin button, the third the auto spin button.
    controls->SetControlActivity(false, true, false);
    EXPECT_FALSE(menu->ControlActivity());
    EXPECT_FALSE(scene.linesController->ControlActivity());
    EXPECT_FALSE(sceneButton->interactable);
    EXPECT_TRUE(spinButton->IsInteractable());
    EXPECT_FALSE(autoButton->IsInteractable());

    controls->SaveControlActivity();
    controls->SetControlActivity(true);
    EXPECT_TRUE(sceneButton->interactable);
    // Everything was switched on after saving, so the controls that are off again here prove that
    // the saved state was put back.
    controls->RestoreControlActivity();
    EXPECT_FALSE(menu->ControlActivity());
    EXPECT_FALSE(sceneButton->interactable);
    controls->SetControlActivity(true);
    controls->RestoreControlActivity();  // the saved map was dropped: nothing changes
    EXPECT_TRUE(sceneButton->interactable);
}

TEST_F(SlotControlsTest, TheChosenAutoSpinCountIsStoredUnderTheScenesKeyWhenSaving) {
    engine->RegisterScene(3, "Machine", [] {});
    // The storage key contains the number of the current scene, so the scene is loaded before the
    // machine is built.
    engine->LoadScene(3);
    Build([](MachineScene& s) { s.controls->saveData = true; });
    EXPECT_EQ(SlotControls::SaveAutoSpinsKey(), "Machine3_nq_slot_autospins");
    EXPECT_FALSE(SettingsStore::HasKey("Machine3_nq_slot_autospins"));  // the default is not written
    controls->SetAutoSpinsCount(25);
    EXPECT_EQ(SettingsStore::GetInt("Machine3_nq_slot_autospins"), 25);
    controls->saveData = false;
    controls->SetAutoSpinsCount(30);
    // With saving off the count still changes to 30, but the stored value stays at 25.
    EXPECT_EQ(SettingsStore::GetInt("Machine3_nq_slot_autospins"), 25);
}

TEST_F(SlotControlsTest, ABetIsChargedOnlyWhenThePlayerCanPayIt) {
    Build();
    controls->SetLineBet(20);
    // The bet is 20 * 3 = 60. One coin short is refused and nothing is taken; exactly 60 is enough
    // and leaves 0.
    player->SetCoinsCount(59);
    EXPECT_FALSE(controls->ApplyBet());
    EXPECT_EQ(player->Coins(), 59);
    player->SetCoinsCount(60);
    EXPECT_TRUE(controls->ApplyBet());
    EXPECT_EQ(player->Coins(), 0);
}
