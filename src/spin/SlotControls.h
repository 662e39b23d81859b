#pragma once
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LineControls.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "util/TweenLongValue.h"

namespace Norq {

class AutoSpinButtonBehavior;
class HoldFeature;
class JackPot;
class LinesController;
class SlotController;
class SlotMenuController;
class SlotPlayer;
class SpinButtonBehavior;
class UIButton;
class UIText;
class IWindowManager;

// A machine's betting state and the player's spin options: the bet per line, the selected paylines,
// the free spins left and the auto mode with its count and counter. It charges bets, uses up free
// spins, switches the machine's controls as the spin states ask and keeps the panel texts current.
class SlotControls : public LineControls {
public:
    Weak<SlotMenuController> menuController;
    bool manualStop = false;
    bool holdToAutoSpin = true;
    bool saveData = false;
    std::int32_t maxLineBet = 20;
    std::int32_t defLineBet = 1;
    bool autoPlayFreeSpins = true;
    std::int32_t defAutoSpins = 1;
    std::int32_t maxAutoSpins = INT_MAX;
    Weak<UIText> LineBetSumText, TotalBetSumText, LinesCountText, FreeSpinText, SpinText, FreeSpinCountText,
        AutoSpinsCountText, InfoText, WinAmountText;
    Weak<SpinButtonBehavior> spinButton;
    Weak<AutoSpinButtonBehavior> autoSpinButton;
    Weak<HoldFeature> hold;
    Weak<SlotController> slot;
    Weak<LinesController> linesController;
    // Digits grouped in threes, at least as many digits as there are zeros: 5 is "05", 1234 "1,234".
    std::string coinsFormat = "0,0";
    Weak<SpinButtonBehavior> spinButtonBehavior;

    // (new line bet)
    Event<std::int64_t> ChangeLineBetEvent;
    // (new total bet)
    Event<std::int64_t> ChangeTotalBetEvent;
    Event<std::int32_t> ChangeFreeSpinsEvent;
    Event<std::int32_t> ChangeAutoSpinsEvent;
    // (paid spins made in this auto mode, the count after which it ends)
    Event<std::int32_t, std::int32_t> ChangeAutoSpinsCounterEvent;
    Event<bool> ChangeAutoSpinModeEvent;
    Event<> TryToSetAutoSpinModeEvent;

    // Run-time.
    std::vector<Weak<UIButton>> buttons;
    // Counting displays of the win amount in WinAmountText and InfoText.
    std::unique_ptr<TweenLongValue> winCoinsTween, infoCoinsTween;
    std::map<std::string, Weak<JackPot>> jackPotsDict;
    std::map<std::uintptr_t, bool> activitySaveDict;

    std::int32_t LineBet() const { return lineBet_; }
    std::int32_t SelectedLinesCount() const { return selectedLinesCount_; }
    std::int32_t FreeSpins() const { return freeSpins_; }
    bool Auto() const { return auto_; }
    std::int32_t AutoSpinsCounter() const { return autoSpinsCounter_; }
    std::int32_t AutoSpinCount() const { return autoSpinCount_; }
    std::int32_t MiniJackPot = 0, MaxiJackPot = 0, MegaJackPot = 0;

    // Computed in 64 bits so that no configuration can wrap a bet into a negative charge.
    std::int64_t TotalBet() const;
    std::int32_t HoldMultipler() const;
    bool UseHold() const;
    bool AnyLineSelected() const { return selectedLinesCount_ > 0; }
    bool HasFreeSpin() const { return freeSpins_ > 0; }
    bool UseManualStop() const { return manualStop && !auto_; }
    bool ReelsSpin() const;
    bool AutoPlayFreeSpins() const { return autoPlayFreeSpins; }
    bool HoldToAutoSpin() const { return holdToAutoSpin; }
    bool SaveData() const { return saveData; }
    HoldFeature* Hold() const { return hold.get(); }
    SpinButtonBehavior* SpinButton() const { return spinButton.get(); }
    AutoSpinButtonBehavior* AutoSpinButton() const { return autoSpinButton.get(); }
    // The jackpots under the controls, in the order they were found.
    std::vector<JackPot*> jackPots() const;
    static SlotPlayer* MPlayer();
    static IWindowManager* MGUI();
    // The running scene's name followed by its number.
    static std::string Prefix();
    static std::string SaveAutoSpinsKey() { return Prefix() + "_nq_slot_autospins"; }

    // Bet and lines.
    void SetLineBet(int count);
    void AddLineBet(int count);
    void LineBetPlus_Click() { AddLineBet(1); }
    void LineBetMinus_Click() { AddLineBet(-1); }
    void SetMaxLineBet() { SetLineBet(maxLineBet); }
    void LoadLineBet() { SetLineBet(defLineBet); }
    void MaxBet_Click();
    // Below 1 becomes 1, then above the number of paylines becomes that number.
    void SetSelectedLinesCount(int count, bool burn) override;
    void AddSelectedLinesCount(int count, bool burn);
    void LinesPlus_Click() { AddSelectedLinesCount(1, true); }
    void LinesMinus_Click() { AddSelectedLinesCount(-1, false); }
    // Charges the total bet when the player can pay it; returns whether it was charged.
    bool ApplyBet();

    // Free spins.
    bool ApplyFreeSpin();
    void SetFreeSpinsCount(int count);
    void AddFreeSpins(int count);
    void LoadFreeSpins();
    // Free spins are kept per machine when saveData is set.
    std::string SaveFreeSpinsKey() const;
    void StoreFreeSpins(std::int64_t count) const;

    // Auto spins.
    void SetAutoSpinsCount(int count);
    void AddAutoSpins(int count);
    void AutoSpinPlus_Click() { AddAutoSpins(1); }
    void AutoSpinMinus_Click() { AddAutoSpins(-1); }
    void LoadAutoSpins() { SetAutoSpinsCount(defAutoSpins); }
    void SetAutoSpinsMode();
    void ResetAutoSpinsMode();
    void IncAutoSpinsCounter();
    void SetAutoSpinsCounter(int count);

    // Control activity.
    void SetControlActivity(bool activity);
    void SetControlActivity(bool activity, bool spinButtonAcivity);
    void SetControlActivity(bool activity, bool spinButtonAcivity, bool autoSpinButtonAcivity);
    void SaveControlActivity();
    void RestoreControlActivity();

    // Texts.
    void SetSpinButtonText(const std::string& text);
    void Refresh();
    void RefreshBetLines();
    void RefreshSpins();
    static std::string GetMoneyName(int count) { return count < 2 ? "coin" : "coins"; }
    std::string FormatCoins(std::int64_t value) const;

    // Jackpots and reset.
    void JPWinCancel();
    void SetDefaultData();

    void Spin_PointerDown() {}

    void Start() override;
    void OnValidate() override;
    // Whether the start-up sequence has run (the panel is set up and the handlers joined).
    bool Started() const { return started_; }

private:
    Routine StartC();
    void ChangeFreeSpinsHandler(int count);
    void ChangeAutoSpinsHandler(int count);
    // The count a press on auto plays; while auto play runs, the spins it has left.
    void ShowAutoSpinsCount();
    void ChangeTotalBetHandler();
    void ChangeLineBetHandler(std::int64_t count);
    void ChangeSelectedLinesHandler(int count, bool burn);
    void ChangeWinCoinsHandler(std::int64_t count);
    void RefreshInfoHint();
    void SetText(const Weak<UIText>& text, const std::string& value) const;
    std::string TotalBetText() const;

    std::int32_t lineBet_ = 1;
    std::int32_t selectedLinesCount_ = 0;
    std::int32_t freeSpins_ = 0;
    bool auto_ = false;
    std::int32_t autoSpinsCounter_ = 0;
    std::int32_t autoSpinCount_ = 1;
    std::vector<Weak<JackPot>> jackPotsOrder_;
    bool hasSavedActivity_ = false;
    bool started_ = false;
};

}  // namespace Norq
