#include "spin/SlotControls.h"

#include <algorithm>

#include "core/LinesController.h"
#include "platform/GameObject.h"

namespace Norq {

void SlotControls::OnValidate() {
    maxLineBet = std::max(1, maxLineBet);
    defLineBet = std::min(std::max(1, defLineBet), maxLineBet);
    maxAutoSpins = std::max(1, maxAutoSpins);
    defAutoSpins = std::min(std::max(1, defAutoSpins), maxAutoSpins);
}

void SlotControls::SetLineBet(int count) {
    count = std::clamp(count, 1, std::max(1, static_cast<int>(maxLineBet)));
    if (count == lineBet_) return;
    lineBet_ = count;
    ChangeLineBetEvent(count);
    ChangeTotalBetEvent(TotalBet());
}

void SlotControls::SetSelectedLinesCount(int count, bool burn) {
    LinesController* lc = linesController.get();
    if (!lc) lc = GetComponentInChildren<LinesController>();
    const int lines = lc ? lc->LinesCount() : 0;
    count = std::max(count, 1);
    count = std::min(count, lines);
    if (count == selectedLinesCount_) return;
    selectedLinesCount_ = count;
    ChangeSelectedLinesEvent(count, burn);
    ChangeTotalBetEvent(TotalBet());
}

}  // namespace Norq
