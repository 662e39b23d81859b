// The win show: sparkles on the winning symbols, the winning lines flashing in turn or together, the
// symbols' win objects, and the pass that repeats until the next spin.
#include <algorithm>
#include <memory>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/SlotSymbol.h"
#include "platform/Engine.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/WinController.h"
#include "ui/TurboSetting.h"
#include "util/ParallelTween.h"
#include "util/TweenExt.h"

namespace Norq {

namespace {
// Gives an empty list once the controls are gone, so callers can loop over the result without a
// check of their own.
std::vector<JackPot*> JackPotsOf(const Weak<SlotControls>& controls) {
    if (SlotControls* c = controls.get()) return c->jackPots();
    return {};
}
}  // namespace

void WinController::HideAllLines() {
    if (LinesController* lc = linesController.get()) lc->HideAllLines();
}

// Hides every line first, whether the particles go on or off, then passes the same flag to the
// symbols of the winning lines, to the scatter symbols if scatter is in use, and to the jackpots.
void WinController::WinEffectsShow(bool, bool showSymbolParticles) {
    HideAllLines();
    for (LineBehavior* l : GetWinLines()) ShowWinSymbolsParticles(l, showSymbolParticles);
    if (useScatter)
        for (const Weak<SlotSymbol>& w : scatterWinSymbols)
            if (SlotSymbol* s = w.get()) s->ShowParticles(showSymbolParticles, particlesStars);
    for (JackPot* j : JackPotsOf(controls)) j->ShowWinSymbolsParticles(showSymbolParticles);
}

void WinController::ShowWinSymbolsParticles(LineBehavior* line, bool activate) {
    if (!line || !line->win) return;
    for (const Weak<SlotSymbol>& w : line->win->symbols)
        if (SlotSymbol* s = w.get()) s->ShowParticles(activate, particlesStars);
}

void WinController::LineWinCancel(LineBehavior* line) {
    if (!line || !line->win) return;
    for (const Weak<SlotSymbol>& w : line->win->symbols)
        if (SlotSymbol* s = w.get()) s->DestroyWinObject();
}

// Shows the win objects of one line, waits playTime, takes them down and reports. The callback
// gets null at once when the line has no win or no symbols. It is not called at all for a null
// line, so a caller that waits on it must check the line first, as LineStep does.
void WinController::LineWinPlay(LineBehavior* line, const std::string& tag, float playTime,
                                std::function<void(const WinData*)> comleteCallBack) {
    if (!line) return;
    line->IsWinTweenComplete = false;
    if (!line->win || line->win->symbols.empty()) {
        if (comleteCallBack) comleteCallBack(nullptr);
        return;
    }
    ParallelTween pt;
    GameObject* host = line->gameObject();
    // Each symbol adds a timer of the same length and they run side by side, so five symbols at 3
    // s take 3 s, not 15. The timers sit on the line's object, not on the symbols, so a symbol
    // that has gone still counts as finished and does not hold up the rest.
    for (const Weak<SlotSymbol>& w : line->win->symbols)
        pt.Add([w, tag, playTime, host](std::function<void()> next) {
            if (SlotSymbol* s = w.get()) s->ShowWinPrefab(tag);
            SimpleTween::Value(host, 0.0f, 1.0f, playTime)->AddCompleteCallBack(std::move(next));
        });
    const Weak<LineBehavior> weak(line);
    pt.Start([weak, comleteCallBack] {
        LineBehavior* l = weak.get();
        if (!l) return;
        // The flag is set and the win objects are taken down before the callback, which may start
        // the next line. The pointer it gets leads to the win the line itself holds, so it is for
        // use during the call.
        l->IsWinTweenComplete = true;
        LineWinCancel(l);
        if (comleteCallBack) comleteCallBack(l->win ? &*l->win : nullptr);
    });
}

// Takes down what one pass puts on lines and scatter symbols. Jackpot win objects are left alone
// here; WinShowCancel ends those separately.
void WinController::CancelPassObjects() {
    for (LineBehavior* l : AllLines()) LineWinCancel(l);
    if (useScatter)
        for (const Weak<SlotSymbol>& w : scatterWinSymbols)
            if (SlotSymbol* s = w.get()) s->DestroyWinObject();
}

void WinController::WinShowCancel() {
    // Raised first, so that a callback of the old show that still arrives finds a different number
    // and returns. A show started as 5 is stale once this makes it 6.
    ++showGeneration_;
    onceTS.Break();
    contTS.Break();
    showState_ = ShowState::Idle;
    // Without an engine only the sequences and the state are reset, and no scene object is
    // touched.
    if (!Engine::Exists()) return;
    CancelPassObjects();
    for (JackPot* j : JackPotsOf(controls)) j->WinSymbolsPlayCancel();
}

void WinController::WinSymbolShow(WinLineFlashing flashLine,
                                  std::function<void(const WinData&)> lineWinCallBack,
                                  std::function<void()> scatterWinCallBack,
                                  std::function<void()> jackPotWinCallBack,
                                  std::function<void()> completeCallBack) {
    // Stored in a field because each later pass of the cycle reads it again in WinSymbolShowOnce.
    winLineFlashing = flashLine;
    WinSymbolShowContinuous(std::move(lineWinCallBack), std::move(scatterWinCallBack),
                            std::move(jackPotWinCallBack), std::move(completeCallBack));
}

// Plays a first pass with the caller's callbacks, then repeats passes without them until the show
// is cancelled or replaced. What the callbacks do therefore happens in the first pass only.
void WinController::WinSymbolShowContinuous(std::function<void(const WinData&)> lineWinCallBack,
                                            std::function<void()> scatterWinCallBack,
                                            std::function<void()> jackPotWinCallBack,
                                            std::function<void()> completeCallBack) {
    contTS.Break();
    const std::uint64_t generation = ++showGeneration_;
    showState_ = ShowState::FirstPass;
    passes_ = 0;
    const Weak<WinController> self(this);
    // The cycle is built before the first pass starts, because a pass with nothing to show can end
    // inside the call below and then starts the cycle straight away.
    contTS = TweenSeq();
    contTS.Add([self, generation](std::function<void()> next) {
        WinController* me = self.get();
        // A stale step returns without calling next, which stops the old cycle here.
        if (!me || me->showGeneration_ != generation) return;
        // A jackpot's window stays for the player; the next spin closes it.
        me->CancelPassObjects();
        // A pass with nothing that takes time ends at once: the next one waits a line's time instead
        // of running again in the same frame.
        auto inPass = std::make_shared<bool>(true);
        // Null callbacks make this a purely visual pass. If it ends inside this call, inPass is
        // still true and the next pass waits; if it ends later, inPass has already been set to
        // false and next runs directly.
        me->WinSymbolShowOnce(nullptr, nullptr, nullptr, [self, generation, next, inPass] {
            WinController* m = self.get();
            if (!m || m->showGeneration_ != generation) return;
            ++m->passes_;
            if (*inPass)
                TweenExt::DelayAction(m->gameObject(), TurboSetting::Scaled(m->lineWinShowTime), next);
            else
                next();
        });
        *inPass = false;
    });
    WinSymbolShowOnce(std::move(lineWinCallBack), std::move(scatterWinCallBack),
                      std::move(jackPotWinCallBack), [self, generation, completeCallBack] {
                          WinController* me = self.get();
                          if (!me || me->showGeneration_ != generation) return;
                          ++me->passes_;
                          // Set before the callback, so that a WinShowCancel made inside the
                          // callback leaves the state Idle instead of having it overwritten here.
                          me->showState_ = ShowState::Cycling;
                          if (completeCallBack) completeCallBack();
                          // The callback may have cancelled the show or started another.
                          if (me->showGeneration_ == generation) me->contTS.StartCycle();
                      });
}

// Builds a step for a sequence or a parallel group without running it. The tag and the show time
// are read when the step runs, so it uses the values of that moment.
TweenAction WinController::LineStep(LineBehavior* line, bool flash,
                                    std::function<void(const WinData&)> lineWinCallBack) {
    const Weak<WinController> self(this);
    const Weak<LineBehavior> weak(line);
    return [self, weak, flash, lineWinCallBack](std::function<void()> next) {
        WinController* me = self.get();
        LineBehavior* l = weak.get();
        // A line that has gone is skipped, and the sequence carries on with the next step.
        if (!me || !l) return next();
        if (flash) {
            l->LineFlashing(true);
            l->SetLineVisible(true);
        }
        me->LineWinPlay(l, me->winTag, TurboSetting::Scaled(me->lineWinShowTime),
                        [weak, flash, lineWinCallBack, next](const WinData* win) {
                            if (LineBehavior* done = weak.get(); done && flash) {
                                done->LineFlashing(false);
                                done->SetLineVisible(false);
                            }
                            // A null win means the line had nothing to show: the step still moves
                            // on, but the caller's callback is not told of it.
                            if (win && lineWinCallBack) lineWinCallBack(*win);
                            next();
                        });
    };
}

// Runs one pass as a chain of steps: lines, jackpots, jackpot callback, scatter symbols,
// completion. Each step starts the following one by calling next, so a branch that returns early
// has to call it too or the pass would stop there.
void WinController::WinSymbolShowOnce(std::function<void(const WinData&)> lineWinCallBack,
                                      std::function<void()> scatterWinCallBack,
                                      std::function<void()> jackPotWinCallBack,
                                      std::function<void()> completeCallBack) {
    onceTS.Break();
    onceTS = TweenSeq();
    // Raises the field itself to at least 3 s, before turbo scaling is applied: 2 becomes 3 and 5
    // stays 5.
    lineWinShowTime = std::max(3.0f, lineWinShowTime);
    const std::vector<LineBehavior*> winning = GetWinLines();

    switch (winLineFlashing) {
        case WinLineFlashing::Sequenced:
            // One step for each line, so the times add up: three lines at 3 s take 9 s before
            // turbo scaling. In the parallel cases below the same lines share a single step of 3
            // s.
            for (LineBehavior* l : winning) onceTS.Add(LineStep(l, true, lineWinCallBack));
            break;
        case WinLineFlashing::All:
        case WinLineFlashing::None: {
            const bool flash = winLineFlashing == WinLineFlashing::All;
            std::vector<TweenAction> steps;
            for (LineBehavior* l : winning) steps.push_back(LineStep(l, flash, lineWinCallBack));
            onceTS.Add([steps](std::function<void()> next) {
                ParallelTween pt;
                for (const TweenAction& s : steps) pt.Add(s);
                pt.Start(std::move(next));
            });
            break;
        }
        default:
            break;
    }

    const Weak<WinController> self(this);
    // Each jackpot's symbols show their win objects for the line time (none: it goes on at once).
    for (JackPot* j : JackPotsOf(controls)) {
        const Weak<JackPot> wj(j);
        onceTS.Add([self, wj](std::function<void()> next) {
            WinController* me = self.get();
            JackPot* jp = wj.get();
            if (!me || !jp || jp->WinSymbols().empty()) return next();
            for (const Weak<SlotSymbol>& w : jp->WinSymbols())
                if (SlotSymbol* s = w.get()) s->ShowWinPrefab(me->winTag);
            // Jackpots play one after another, each for the full line time. Their win objects are
            // not taken down afterwards but stay until WinShowCancel.
            TweenExt::DelayAction(me->gameObject(), TurboSetting::Scaled(me->lineWinShowTime),
                                  std::move(next));
        });
    }
    // Runs after the last jackpot step, even when no jackpot had symbols to show.
    onceTS.Add([jackPotWinCallBack](std::function<void()> next) {
        if (jackPotWinCallBack) jackPotWinCallBack();
        next();
    });

    // With no scatter symbols the whole step is left out, and the scatter callback with it.
    if (useScatter && !scatterWinSymbols.empty()) {
        onceTS.Add([self, scatterWinCallBack](std::function<void()> next) {
            WinController* me = self.get();
            if (!me) return next();
            ParallelTween pt;
            for (const Weak<SlotSymbol>& w : me->scatterWinSymbols)
                pt.Add([w, self](std::function<void()> cont) {
                    SlotSymbol* s = w.get();
                    WinController* m = self.get();
                    // A symbol that has gone reports itself finished at once, so the others can
                    // still complete the group.
                    if (!s || !m) return cont();
                    s->ShowWinPrefab(m->winTag);
                    TweenExt::DelayAction(s->gameObject(), TurboSetting::Scaled(m->lineWinShowTime),
                                          std::move(cont));
                });
            pt.Start([scatterWinCallBack, next] {
                if (scatterWinCallBack) scatterWinCallBack();
                next();
            });
        });
    }
    // Completion is the last step, so it comes after all the win callbacks of this pass.
    onceTS.Add([completeCallBack](std::function<void()> next) {
        if (completeCallBack) completeCallBack();
        next();
    });
    onceTS.Start();
}

}  // namespace Norq
