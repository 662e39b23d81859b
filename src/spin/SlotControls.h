#pragma once
#include <climits>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

class LinesController;
class SlotController;

// SEAM: the smallest part of the machine's controls that the machine core needs: the bet per line and
// the number of selected lines, with their change events. The full controls (free spins, auto spins,
// texts, buttons, jackpots, hold) replace this class under the same name and keep these members.
class SlotControls : public Component {
public:
    bool manualStop = false;
    bool holdToAutoSpin = true;
    bool saveData = false;
    std::int32_t maxLineBet = 20;
    std::int32_t defLineBet = 1;
    bool autoPlayFreeSpins = true;
    std::int32_t defAutoSpins = 1;
    std::int32_t maxAutoSpins = INT_MAX;
    Weak<SlotController> slot;
    Weak<LinesController> linesController;

    Event<std::int64_t> ChangeLineBetEvent;
    Event<std::int64_t> ChangeTotalBetEvent;
    Event<std::int32_t, bool> ChangeSelectedLinesEvent;

    std::int32_t LineBet() const { return lineBet_; }
    std::int32_t SelectedLinesCount() const { return selectedLinesCount_; }
    std::int32_t HoldMultipler() const { return 1; }
    bool UseHold() const { return false; }
    std::int32_t TotalBet() const { return LineBet() * SelectedLinesCount() * HoldMultipler(); }
    bool AnyLineSelected() const { return selectedLinesCount_ > 0; }

    void Start() override { SetLineBet(defLineBet); }
    void OnValidate() override;

    void SetLineBet(int count);
    void AddLineBet(int count) { SetLineBet(lineBet_ + count); }
    // Below 1 becomes 1, then above the number of paylines becomes that number.
    void SetSelectedLinesCount(int count, bool burn);
    void AddSelectedLinesCount(int count, bool burn) {
        SetSelectedLinesCount(selectedLinesCount_ + count, burn);
    }

private:
    std::int32_t lineBet_ = 1;
    std::int32_t selectedLinesCount_ = 0;
};

}  // namespace Norq
