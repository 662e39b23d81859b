// The life of one spin on the machine: start, reels, evaluation, events, the win and loss shows, and
// the spin state machine that drives them. Kept apart from the machine's model and draw.
#include <algorithm>
#include <memory>

#include "core/LineBehavior.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "spin/FreeInputWinState.h"
#include "spin/IddleState.h"
#include "spin/JackPot.h"
#include "spin/LooseState.h"
#include "spin/MiniGameState.h"
#include "spin/PreSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotEvents.h"
#include "spin/SlotStatistic.h"
#include "spin/SpinState.h"
#include "spin/WinController.h"
#include "spin/WinState.h"
#include "ui/IWindowManager.h"
#include "ui/TurboSetting.h"
#include "util/ISoundMaster.h"

namespace Norq {

namespace {
bool LogsInfo() {
    return Log::MinLevel() <= LogLevel::Info;
}

// The win counts up on the WIN field and the balance while the show plays. The wallet holds it since
// the stops were drawn; this only shows it, on whole coins (the clock gives the share, never the
// amount).
Routine RollUp(std::int64_t coins, std::int64_t alreadyShown, float seconds) {
    // The loop keeps the sum already put on display and passes only the difference, so the frame
    // rate changes the number of steps and never the total. With coins or seconds at zero the loop
    // is skipped and the closing step shows the whole amount at once.
    std::int64_t shown = 0;
    if (coins > 0 && seconds > 0) {
        float elapsed = 0;
        while (elapsed < seconds) {
            co_await NextFrame{};
            elapsed += Time::deltaTime();
            const auto permille = static_cast<std::int64_t>(std::min(1.0f, elapsed / seconds) * 1000);
            // The share is cut to whole thousandths first and multiplied in 128 bits, so a huge
            // win cannot overflow. For 250 coins over 2 seconds, 0.5 seconds in gives permille 250
            // and a target of 250 * 250 / 1000 = 62 coins.
            const auto target = static_cast<std::int64_t>(static_cast<__int128>(coins) * permille / 1000);
            if (SlotPlayer* p = SlotPlayer::Instance()) {
                p->ShowCredit(target - shown);
                p->SetWinCoinsCount(CoinMath::Add(alreadyShown, target));
            }
            shown = target;
        }
    }
    // Integer division drops fractions on the way, so the remainder is settled here: whatever has
    // been shown so far, the credits add up to exactly the full amount.
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->ShowCredit(coins - shown);
        p->SetWinCoinsCount(CoinMath::Add(alreadyShown, coins));
    }
}

Routine WaitWhileOpen(const Template& prefab) {
    IWindowManager* gui = IWindowManager::Instance();
    if (!gui || !prefab) co_return;
    const std::string description = gui->PopUpDescription(prefab);
    if (!gui->HasPopUpWindow(description)) co_return;
    // The description is captured by value and the window manager is looked up again at each
    // check, so the wait does not lean on the prefab reference and also ends when the manager goes
    // away.
    WaitWhile wait{[description] {
        IWindowManager* g = IWindowManager::Instance();
        return g && g->HasPopUpWindow(description);
    }};
    co_await std::move(wait);
}
}  // namespace

SlotPlayer* SlotController::MPlayer() {
    return SlotPlayer::Instance();
}
IWindowManager* SlotController::MGUI() {
    return IWindowManager::Instance();
}
ISoundMaster* SlotController::MSound() {
    return ISoundMaster::Instance();
}

void SlotController::CreateStateMachine() {
    // states_ owns the state objects, while the typed members only point into it. Clearing the
    // list destroys the previous set, so the seven pointers must be assigned again before
    // Initialize hands the idle state to the machine.
    states_.clear();
    auto keep = [this](auto state) {
        auto* raw = state.get();
        states_.push_back(std::move(state));
        return raw;
    };
    iddleState = keep(std::make_unique<IddleState>(this, &stateMachine));
    winState = keep(std::make_unique<WinState>(this, &stateMachine));
    freeInputWinState = keep(std::make_unique<FreeInputWinState>(this, &stateMachine));
    looseState = keep(std::make_unique<LooseState>(this, &stateMachine));
    miniGameState = keep(std::make_unique<MiniGameState>(this, &stateMachine));
    spinState = keep(std::make_unique<SpinState>(this, &stateMachine));
    preSpinState = keep(std::make_unique<PreSpinState>(this, &stateMachine));
    stateMachine.Initialize(iddleState);
}

void SlotController::UpdateState() {
    if (State<SlotController>* s = stateMachine.CurrentState()) s->LogicUpdate();
}

// ---- starting a spin ----

void SlotController::RunSlot() {
    // Stopping the coroutines can cut off a show halfway, and such a show never reaches the line
    // that clears showRunning_. That is why the flag is reset here by hand before the new spin
    // begins.
    StopAllCoroutines();
    showRunning_ = false;
    StartCoroutine(RunSlotsAsync([this](std::function<void()> done) { RotateSlots(std::move(done)); }));
}

void SlotController::RunSlotEndLess() {
    if (LogsInfo()) Log::Info("RunSlotEndLess");
    StopAllCoroutines();
    showRunning_ = false;
    // The same spin routine as RunSlot with another rotation: here the reels have no stops of
    // their own yet, and StopSlot has to supply them, as ForceStopSlot does before landing them.
    StartCoroutine(
        RunSlotsAsync([this](std::function<void()> done) { RotateSlotsEndless(std::move(done)); }));
}

bool SlotController::ForceStopSlot() {
    if (!ReelsTurning()) return false;
    // An endless spin's reels need their stops before they can land on them.
    StopSlot();
    bool stopped = false;
    // A copy: the last reel to land runs the spin's completion, which may change the machine.
    const std::vector<Weak<SlotGroupBehavior>> reels = slotGroupsBeh;
    // ForceStop stands to the left of the || on purpose. The other way round, the first reel that
    // reports success would short-circuit the rest and leave them turning. The result is true when
    // at least one reel accepted the stop.
    for (const auto& rw : reels)
        if (SlotGroupBehavior* reel = rw.get()) stopped = reel->ForceStop() || stopped;
    return stopped;
}

// Fixes the result of the spin and books all of it before anything is shown: outcome, level
// progress, jackpots, coins and free spins. The shows later only reveal these amounts, so they
// must not pay them again. Without controls the line bet and the multiplier both count as 1.
void SlotController::SettleSpin(const std::vector<int>& stops) {
    if (!resolver_) BuildResolver();
    SlotControls* c = controls.get();
    const std::int64_t lineBet = c ? c->LineBet() : 1;
    const std::int64_t betMultiplier = c ? c->HoldMultipler() : 1;
    outcome_ = resolver_->Resolve(stops, SelectedLineIndexes(), lineBet, betMultiplier);
    SpinOutcome& o = *outcome_;
    if (o.HasLineWin() || o.HasScatterWin()) {
        // Progress grows with the number of winning lines and, if switched on, with the line bet.
        // A setting of 2 with three winning lines gives 6, and a line bet of 5 turns that into 30.
        settledProgress_ = winSpinLevelProgress * static_cast<float>(o.WinningLines());
        if (useLineBetProgressMultiplier) settledProgress_ *= static_cast<float>(lineBet);
    } else if (!o.jackpotHits.empty()) {
        // A jackpot alone is a win without lines: it adds no progress, not the loss's.
        settledProgress_ = 0;
    } else {
        settledProgress_ = loseSpinLevelProgress;
    }
    // Marks the amount as owed. TakeSettledProgress clears the mark when it applies the progress,
    // so one spin counts once however many places ask for it.
    progressPending_ = true;

    // One batch with the bet or free spin the spin state has just taken: a game stopped at any
    // moment comes back either before this spin or after all of it.
    SettingsBatch batch;
    // Every jackpot grows by this spin first, so that a won jackpot pays this spin's growth too; a won
    // one is paid and reset at once.
    const std::vector<JackPot*> jackPots = c ? c->jackPots() : std::vector<JackPot*>{};
    // The old pending win is cleared on each jackpot, not just on those hit now, because the show
    // and the statistics read PendingWin and must not find an earlier spin's amount there.
    for (JackPot* j : jackPots) {
        j->ClearPendingWin();
        j->Increase();
    }
    const auto& rules = resolver_->Math().jackpots;
    for (const JackpotHit& hit : o.jackpotHits) {
        // A hit carries an index into the jackpots of the math, not into the scene's list. The
        // index is checked first, then the scene's jackpot is found by name; a name with no match
        // pays nothing.
        if (hit.jackpot < 0 || hit.jackpot >= static_cast<int>(rules.size())) continue;
        for (JackPot* j : jackPots)
            if (j->jpName == rules[hit.jackpot].name)
                o.jackpotCoins = CoinMath::Add(o.jackpotCoins, j->PayWin());
    }
    if (SlotPlayer* p = MPlayer()) {
        // The order matters: credit still hidden from an earlier, interrupted show is put on
        // display before the new win is added as unshown. RollUp and the jackpot steps of WinShowC
        // then reveal just this spin's coins.
        p->ShowAllCredits();
        p->AddUnshownCoins(o.TotalWin());
        p->StoreLevelProgressAhead(settledProgress_);
    }
    // Only the saved number is raised here; the live count waits for AddFreeSpins in the win show.
    // With 3 spins left and 10 won, 13 is stored while the counter still reads 3.
    if (c) c->StoreFreeSpins(CoinMath::Add(c->FreeSpins(), o.freeSpins));
}

void SlotController::TakeSettledProgress() {
    // Called by the win and loss shows and once more when the next spin starts. If a show was
    // abandoned, the next spin collects its progress; if it ran through, the later call does
    // nothing.
    if (!progressPending_) return;
    progressPending_ = false;
    if (SlotPlayer* p = MPlayer()) p->AddLevelProgress(settledProgress_);
}

Routine SlotController::RunSlotsAsync(RotateAction rotAction) {
    StartSpinEvent();
    jackPotsWinCoins = 0;
    SetReelsSpin(true);
    SlotControls* c = controls.get();
    // Free spins do not use up the auto series: with 10 auto spins planned and 5 free ones in
    // between, the counter still needs 10 paid spins to reach its end.
    if (c && c->Auto() && !IsFreeSpin()) c->IncAutoSpinsCounter();
    ++spinCount;
    if (LogsInfo()) Log::Info("Spins count from game start: " + std::to_string(spinCount));
    if (SlotPlayer* p = MPlayer()) p->SetWinCoinsCount(0);
    if (WinController* w = winController.get()) w->HideAllLines();
    if (ISoundMaster* s = MSound()) {
        s->StopAllClip(false);
        s->PlayClip(0, true, spinSound);
    }

    // The flag is shared rather than local because the reels may report after this coroutine has
    // been stopped. The callback then writes to memory it still co-owns, and the weak handle keeps
    // it from touching a controller that is gone.
    auto stopped = std::make_shared<bool>(false);
    Weak<SlotController> self(this);
    // Both steps must come before the rotation starts. Settling the new spin overwrites
    // settledProgress_, and an outcome set during the rotation would be lost if the reset came
    // after it.
    TakeSettledProgress();
    outcome_.reset();
    rotAction([self, stopped] {
        if (SlotController* me = self.get())
            if (ISoundMaster* s = MSound()) s->StopClips(me->spinSound);
        *stopped = true;
    });
    const WaitForSeconds poll{TurboSetting::Scaled(wfs0_2.seconds)};
    while (!*stopped) co_await poll;
    co_await WaitForSeconds{TurboSetting::Scaled(0.2)};

    EndSpinEvent();
    BeginWinCalcEvent();

    if (!outcome_) {
        // Reels started some other way: the spin is what they show.
        std::vector<int> stops;
        // A reel whose handle is empty counts as position 0, so the list keeps one stop for each
        // reel and the positions stay aligned.
        for (const auto& rw : slotGroupsBeh) stops.push_back(rw ? rw->CurrOrderPosition : 0);
        SettleSpin(stops);
    }
    const SpinOutcome& o = *outcome_;
    WinController* w = winController.get();
    c = controls.get();
    bigWin = false;
    jackPotWin.clear();
    bool hasLineWin = false, hasScatterWin = false, anyWin = false;
    std::vector<JackPot*> wonJackPots;
    if (w) {
        // The outcome is marked on the lines before the win controller is asked for the wins,
        // which it returns through the three reference arguments.
        w->MarkOutcome(o, resolver_->Math());
        anyWin = w->HasAnyWinn(hasLineWin, hasScatterWin, wonJackPots);
    }
    // Weak handles are kept for the show, which spans many frames. The raw pointers in wonJackPots
    // are used only up to the end of this routine, and it does not suspend again.
    for (JackPot* j : wonJackPots) jackPotWin.emplace_back(j);

    if (anyWin) {
        AnyWinEvent();
        const std::int64_t total = o.TotalWin();
        if (total > 0) WinCoinsEvent(total);
        if (o.freeSpins > 0) FreeSpinWinEvent(static_cast<int>(std::min<std::int64_t>(o.freeSpins, INT_MAX)));

        std::vector<WinData> lineWins;
        // The win controller needs no check here: anyWin can only have become true inside the
        // branch where it exists.
        for (LineBehavior* l : w->GetWinLines())
            if (l->win) lineWins.push_back(*l->win);
        std::vector<WinData> jpWins;
        for (JackPot* j : wonJackPots)
            jpWins.emplace_back(j->WinSymbols(), 0,
                                static_cast<int>(std::min<std::int64_t>(j->PendingWin(), INT_MAX)), 0, 0,
                                SceneEvent{});
        // Wins and losses both leave a statistics entry with their total bet. The jackpot amounts
        // are capped at INT_MAX because their records hold an int, while the total stays in 64
        // bits.
        SlotStatistic::Add(StatisticData(o.totalBet, total, IsFreeSpin(), std::move(lineWins),
                                         w->scatterWin(), std::move(jpWins)));
    } else {
        SlotStatistic::Add(StatisticData(o.totalBet, IsFreeSpin()));
    }
    EndWinCalcEvent(anyWin);
}

// ---- shows ----

Routine SlotController::WaitForMiniGame() {
    SlotEvents* e = SlotEvents::Instance();
    if (e && e->MiniGameStarted()) {
        // Named, then moved: g++ 12 destroys a capturing temporary inside co_await twice.
        WaitWhile wait{[] {
            SlotEvents* ev = SlotEvents::Instance();
            return ev && ev->MiniGameStarted();
        }};
        co_await std::move(wait);
    }
}

Routine SlotController::WaitForPopups() {
    IWindowManager* gui = MGUI();
    if (gui && !gui->HasNoPopUp()) {
        WaitWhile wait{[] {
            IWindowManager* g = MGUI();
            // The manager is fetched anew at each check, so the wait ends when the last window
            // closes or when the manager itself disappears.
            return g && !g->HasNoPopUp();
        }};
        co_await std::move(wait);
    }
}

Routine SlotController::WaitForShowBlockers() {
    // The mini game comes first, so that a window it leaves open is still caught by the second
    // wait.
    co_await WaitForMiniGame();
    co_await WaitForPopups();
}

void SlotController::WinShow(std::function<void()> completeCallBack) {
    // Set before the coroutine is started, so the flag reads true as soon as this call returns,
    // whether or not the coroutine's body has begun to run.
    showRunning_ = true;
    StartCoroutine(WinShowC(std::move(completeCallBack)));
}

void SlotController::FreeInputWinShow(std::function<void(bool)> completeCallBack) {
    showRunning_ = true;
    StartCoroutine(FreeInputWinShowC(std::move(completeCallBack)));
}

void SlotController::LooseShow(std::function<void(bool)> completeCallBack) {
    showRunning_ = true;
    StartCoroutine(LooseShowC(std::move(completeCallBack)));
}

void SlotController::PaceInterstitial() {
    ++loads;
    // Win and loss shows share this counter, so the ad comes at the 9th, 18th and 27th show
    // whatever their mix. Auto mode ends with it, and the next spin then needs the player unless
    // free spins play on by themselves.
    if (loads % 9 != 0) return;
    IAds::Instance().ShowInter();
    if (SlotControls* c = controls.get()) c->ResetAutoSpinsMode();
}

void SlotController::EndAutoModeWhenCounted() {
    SlotControls* c = controls.get();
    if (c && c->Auto() && c->AutoSpinsCounter() >= c->AutoSpinCount()) c->ResetAutoSpinsMode();
}

// Plays the stages of a win strictly one after another: count-up, jackpots, ad, big win window,
// free spins, scatter event, level progress, line events and free games windows. The waits in
// between hold each stage until mini games and windows are done. Pointers are looked up again
// after waits, since the objects may have gone meanwhile.
Routine SlotController::WinShowC(std::function<void()> completeCallBack) {
    showRunning_ = true;
    AnyWinShowEvent.Invoke();
    co_await WaitForShowBlockers();

    // Taken into locals before the long waits. winCoins leaves out the jackpots, whose coins are
    // credited one at a time further down, while totalWin feeds the free games sum and the choice
    // of the win tier.
    const std::int64_t winCoins = outcome_ ? outcome_->coins : 0;
    const std::int64_t winSpins = outcome_ ? outcome_->freeSpins : 0;
    const std::int64_t totalWin = outcome_ ? outcome_->TotalWin() : 0;
    if (IsFreeSpin()) freeGamesWinCoins = CoinMath::Add(freeGamesWinCoins, totalWin);

    // The show starts at once: sparkles, the lines and the symbols' win objects, while the win
    // counts up (with its tier's celebration when it is big for the bet).
    WinController* w = winController.get();
    if (w) {
        w->WinEffectsShow(winLineFlashing == WinLineFlashing::All, winSymbolParticles);
        w->WinSymbolShow(
            winLineFlashing,
            [](const WinData& win) {
                if (LogsInfo()) Log::Info("lineWin : " + win.ToString());
            },
            nullptr, nullptr, nullptr);
    }
    lastWinTier = WinTierOf(totalWin, outcome_ ? outcome_->totalBet : 0);
    // The prefab list has no entry for None, hence the minus one: the tier with value 1 uses entry
    // 0.
    const Template* celebration =
        lastWinTier == WinTier::None ? nullptr : &winTierPrefabs[static_cast<std::size_t>(lastWinTier) - 1];
    if (celebration && *celebration) {
        // The window is given 1.5 seconds more than the count-up, so the final amount can be read:
        // a count of 4 seconds asks for 5.5.
        if (IWindowManager* gui = MGUI())
            gui->ShowMessage(*celebration, WinTierTitle(lastWinTier), std::to_string(totalWin),
                             WinTierCountUpSeconds(lastWinTier) + 1.5f, nullptr);
    } else if (winCoins >= 1) {
        SlotPlayer* p = MPlayer();
        const bool bigWinWindow = p && winCoins >= p->MinWin() && p->UseBigWinCongratulation();
        if (!bigWinWindow)
            if (ISoundMaster* s = MSound()) s->PlayClip(0, winCoinsSound);
    }
    co_await RollUp(winCoins, jackPotsWinCoins, WinTierCountUpSeconds(lastWinTier));
    // The pointer may be set while the prefab behind it is empty; WaitWhileOpen returns at once in
    // that case.
    if (celebration) co_await WaitWhileOpen(*celebration);

    // Windows wait until the player has seen the win once: every line, the jackpot symbols and the
    // scatters that won the free spins.
    {
        SlotPlayer* p = MPlayer();
        SlotControls* c = controls.get();
        // A forecast, since the progress is applied only near the end of the show. At 90 with 15
        // owed the sum is 105, which reaches 100, so a level-up window is to be expected.
        const bool levelUp = p && progressPending_ && p->LevelProgress() + settledProgress_ >= 100;
        const bool bigWinWindow =
            p && winCoins >= 1 && winCoins >= p->MinWin() && p->UseBigWinCongratulation();
        const bool freeGamesOver = IsFreeSpin() && c && c->FreeSpins() <= 0;
        const bool windowsDue =
            !jackPotWin.empty() || bigWinWindow || winSpins > 0 || levelUp || freeGamesOver;
        if (windowsDue && w && w->InFirstPass()) {
            const Weak<WinController> ww(w);
            WaitWhile wait{[ww] { return ww && ww->InFirstPass(); }};
            co_await std::move(wait);
        }
    }

    // A copy: an abandoned show must not hold on to the next spin's list.
    const std::vector<Weak<JackPot>> won = jackPotWin;
    for (const Weak<JackPot>& wj : won) {
        co_await WaitForPopups();
        JackPot* j = wj.get();
        // Paid when the spin was settled; an empty jackpot paid nothing and shows nothing.
        if (!j || j->PendingWin() < 1) continue;
        const std::int64_t amount = j->PendingWin();
        // Each jackpot raises the running sum on the WIN field, but ShowCredit gets its own amount
        // only. Jackpots of 500 and 200 show 500, then 700, and credit 500 and 200.
        jackPotsWinCoins = CoinMath::Add(jackPotsWinCoins, amount);
        if (SlotPlayer* p = MPlayer()) {
            p->SetWinCoinsCount(jackPotsWinCoins);
            p->ShowCredit(amount);
        }
        j->WinShow();
        SlotControls* c = controls.get();
        // During free or auto spins nobody has to dismiss the jackpot, so its show is cancelled
        // here after the longer wait. Otherwise it is left running and the routine just moves on
        // after the shorter one.
        if (c && (c->HasFreeSpin() || c->Auto())) {
            co_await WaitForSeconds{TurboSetting::Scaled(5.0)};
            if (JackPot* still = wj.get()) still->WinCancel();
        } else {
            co_await WaitForSeconds{TurboSetting::Scaled(3.0)};
        }
    }
    co_await WaitForShowBlockers();

    // The jackpot steps put their own sum alone on the WIN field, so the other coins are added
    // back: jackpots of 700 and a win of 50 leave 750.
    if (SlotPlayer* p = MPlayer()) p->SetWinCoinsCount(CoinMath::Add(jackPotsWinCoins, winCoins));
    co_await WaitForShowBlockers();

    SlotControls* c = controls.get();

    PaceInterstitial();

    if (winCoins >= 1) {
        SlotPlayer* p = MPlayer();
        bigWin = p && winCoins >= p->MinWin() && p->UseBigWinCongratulation();
        if (bigWin) {
            co_await WaitForPopups();
            if (IWindowManager* gui = MGUI())
                gui->ShowMessage(BigWinPrefab, " ", std::to_string(winCoins), TurboSetting::Scaled(3.0f),
                                 nullptr);
        }
        co_await WaitForShowBlockers();
    }

    if (winSpins > 0) {
        if (ISoundMaster* s = MSound())
            s->PlayClip(winCoins > 0 || jackPotsWinCoins > 0 ? 1.5f : 0.0f, winFreeSpinSound);
        // Brings the live count up to the number SettleSpin has already saved. It has to happen
        // before playFreeSpins is worked out below, or free spins won on the last free game would
        // not carry the series on.
        if (c) c->AddFreeSpins(static_cast<int>(std::min<std::int64_t>(winSpins, INT_MAX)));
        co_await WaitForShowBlockers();
    }

    c = controls.get();
    playFreeSpins = c && c->autoPlayFreeSpins && c->FreeSpins() > 0;
    // The spin just played decides which edge is possible: a free one can only end the series, any
    // other can only start it. Winning spins during free games therefore extends the series
    // without a new start.
    if (IsFreeSpin()) {
        startFreeGames = false;
        endFreeGames = !playFreeSpins;
        if (endFreeGames) EndFreeGamesEvent.Invoke();
    } else {
        startFreeGames = playFreeSpins;
        endFreeGames = false;
    }
    co_await WaitForShowBlockers();

    w = winController.get();
    if (w && w->HasScatterWin() && !w->scatterWin()->winEvent.Empty()) {
        co_await WaitForSeconds{TurboSetting::Scaled(1.0)};
        // Looked up and tested again because the scatter win may have been cleared during the
        // pause.
        if (WinController* still = winController.get(); still && still->HasScatterWin())
            still->scatterWin()->winEvent.Invoke();
        co_await WaitForShowBlockers();
    }

    // Applied only now, so that a level-up follows the win instead of covering it; the wait after
    // it lets its window close.
    TakeSettledProgress();
    co_await WaitForShowBlockers();

    if (WinController* wl = winController.get()) wl->StartLineEvents();
    co_await WaitForShowBlockers();

    if (startFreeGames) {
        // The win that triggered the free games is not part of them, so their sum starts from zero
        // here.
        freeGamesWinCoins = 0;
        IWindowManager* gui = MGUI();
        if (gui) gui->ShowMessage(FreeGamesPUPrefab, "", std::to_string(winSpins), 1000000, [] {});
        StartFreeGamesEvent.Invoke();
        co_await WaitForMiniGame();
        gui = MGUI();
        if (gui) {
            // Without a prefab the window is looked for under a fixed name instead. If no such
            // window is open, the show carries on at once.
            const std::string description =
                FreeGamesPUPrefab ? gui->PopUpDescription(FreeGamesPUPrefab) : std::string("freespinswin");
            if (gui->HasPopUpWindow(description)) {
                WaitWhile wait{[description] {
                    IWindowManager* g = MGUI();
                    return g && g->HasPopUpWindow(description);
                }};
                co_await std::move(wait);
            }
        }
    }

    co_await ShowFreeGamesTotalWhenOver();

    SetReelsSpin(false);
    if (ISoundMaster* s = MSound()) s->PlayCurrentMusic();
    EndAutoModeWhenCounted();
    if (logStatistic) SlotStatistic::PrintStatistic();
    // Cleared before the callback, because the callback may start the next spin or show, and
    // clearing it afterwards would wipe out that one's flag.
    showRunning_ = false;
    if (completeCallBack) completeCallBack();
}

Routine SlotController::ShowFreeGamesTotalWhenOver() {
    SlotControls* c = controls.get();
    if (!IsFreeSpin() || !c || c->FreeSpins() > 0) co_return;
    // The sum is copied and zeroed before the first wait, so a show stopped midway cannot carry it
    // over into the next series. Both the win and the loss show come through here, and nothing
    // happens while free spins remain.
    const std::int64_t total = freeGamesWinCoins;
    freeGamesWinCoins = 0;
    co_await WaitForPopups();
    if (IWindowManager* gui = MGUI(); gui && FreeSpinsTotalPrefab) {
        gui->ShowMessage(FreeSpinsTotalPrefab, "FREE SPINS WON", std::to_string(total), 4, nullptr);
        co_await WaitWhileOpen(FreeSpinsTotalPrefab);
    }
}

Routine SlotController::FreeInputWinShowC(std::function<void(bool)> completeCallBack) {
    showRunning_ = true;
    // The win show began with the win; the next spin of auto play or free games waits for its first
    // pass, and the player may tap SPIN meanwhile.
    if (WinController* w = winController.get(); w && w->InFirstPass()) {
        const Weak<WinController> ww(w);
        WaitWhile wait{[ww] { return ww && ww->InFirstPass(); }};
        co_await std::move(wait);
    }
    // Auto mode is read after the wait, so a change the player made during the first pass counts.
    // The callback gets true when the next spin should start by itself; playFreeSpins still holds
    // the win show's decision.
    SlotControls* c = controls.get();
    showRunning_ = false;
    if (completeCallBack) completeCallBack((c && c->Auto()) || playFreeSpins);
}

Routine SlotController::LooseShowC(std::function<void(bool)> completeCallBack) {
    showRunning_ = true;
    if (ISoundMaster* s = MSound()) s->PlayClip(0, looseSound);
    TakeSettledProgress();
    SlotControls* c = controls.get();
    playFreeSpins = c && c->autoPlayFreeSpins && c->FreeSpins() > 0;
    SetReelsSpin(false);
    if (ISoundMaster* s = MSound()) s->PlayCurrentMusic();
    co_await WaitForPopups();

    // Both calls can switch auto mode off, so they come before Auto is read for the callback.
    // After the last spin of a series the callback therefore gets false, unless free spins are to
    // be played.
    EndAutoModeWhenCounted();
    PaceInterstitial();
    co_await WaitForSeconds{TurboSetting::Scaled(1.0)};
    if (IsFreeSpin() && c && c->FreeSpins() <= 0) {
        // The last free game lost: the free games end here all the same.
        endFreeGames = true;
        EndFreeGamesEvent.Invoke();
        co_await ShowFreeGamesTotalWhenOver();
    }

    if (logStatistic) SlotStatistic::PrintStatistic();
    c = controls.get();
    showRunning_ = false;
    if (completeCallBack) completeCallBack((c && c->Auto()) || playFreeSpins);
}

}  // namespace Norq
