// SEAM: the win presentation of the win controller as the spin cycle drives it: its timing and its
// callbacks. The full presentation (flashing lines, win objects on the symbols, sparkles, the
// repeating pass) replaces this file and keeps these members.
#include <algorithm>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/WinController.h"
#include "ui/TurboSetting.h"

namespace Norq {

void WinController::HideAllLines() {
    if (LinesController* lc = linesController.get()) lc->HideAllLines();
}

void WinController::WinEffectsShow(bool, bool) {
    HideAllLines();
}

void WinController::WinShowCancel() {
    StopCoroutine(showRoutine_);
    showRoutine_ = 0;
    if (SlotControls* c = controls.get())
        for (JackPot* j : c->jackPots()) j->WinSymbolsPlayCancel();
}

void WinController::WinSymbolShow(WinLineFlashing flashLine,
                                  std::function<void(const WinData&)> lineWinCallBack,
                                  std::function<void()> scatterWinCallBack,
                                  std::function<void()> jackPotWinCallBack,
                                  std::function<void()> completeCallBack) {
    winLineFlashing = flashLine;
    StopCoroutine(showRoutine_);
    showRoutine_ =
        StartCoroutine(WinSymbolShowOnceC(std::move(lineWinCallBack), std::move(scatterWinCallBack),
                                          std::move(jackPotWinCallBack), std::move(completeCallBack)));
}

Routine WinController::WinSymbolShowOnceC(std::function<void(const WinData&)> lineWinCallBack,
                                          std::function<void()> scatterWinCallBack,
                                          std::function<void()> jackPotWinCallBack,
                                          std::function<void()> completeCallBack) {
    lineWinShowTime = std::max(3.0f, lineWinShowTime);
    const WaitForSeconds lineWait{TurboSetting::Scaled(static_cast<double>(lineWinShowTime))};
    std::vector<Weak<LineBehavior>> winning;
    for (LineBehavior* l : GetWinLines()) winning.emplace_back(l);

    auto report = [&](const Weak<LineBehavior>& w) {
        LineBehavior* l = w.get();
        if (l && l->win && lineWinCallBack) lineWinCallBack(*l->win);
    };
    if (winLineFlashing == WinLineFlashing::Sequenced) {
        for (const auto& w : winning) {
            co_await lineWait;
            report(w);
        }
    } else if (!winning.empty()) {
        co_await lineWait;
        for (const auto& w : winning) report(w);
    }

    std::vector<Weak<JackPot>> jackPots;
    if (SlotControls* c = controls.get())
        for (JackPot* j : c->jackPots()) jackPots.emplace_back(j);
    for (const auto& w : jackPots)
        if (JackPot* j = w.get(); j && !j->WinSymbols().empty()) co_await lineWait;
    if (jackPotWinCallBack) jackPotWinCallBack();

    if (useScatter && !scatterWinSymbols.empty()) {
        co_await lineWait;
        if (scatterWinCallBack) scatterWinCallBack();
    }
    showRoutine_ = 0;
    if (completeCallBack) completeCallBack();
}

}  // namespace Norq
