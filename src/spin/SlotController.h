#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ReelMachine.h"
#include "core/SlotIcon.h"
#include "core/math/DesignerTable.h"
#include "core/math/PayLine.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/RNG.h"
#include "core/math/ScatterPay.h"
#include "core/math/SceneEvent.h"
#include "core/math/SpinResolver.h"
#include "core/math/Triple.h"
#include "platform/Component.h"
#include "platform/EngineSlot.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "spin/StateMachine.h"
#include "spin/WinTier.h"
#include "util/EaseAnim.h"

namespace Norq {

class SlotControls;
class SlotGroupBehavior;
class WinController;
class LinesController;
class JackPot;
class SlotPlayer;
class IWindowManager;
class ISoundMaster;
class IddleState;
class LooseState;
class WinState;
class FreeInputWinState;
class MiniGameState;
class SpinState;
class PreSpinState;

enum class WinLineFlashing { All = 0, Sequenced = 1, None = 2 };

// The machine: its symbols, reels, paytable, wild and scatter rules and rotation timing; it owns the
// random draw of the reel stops and publishes the machine's events. It starts before the other
// components of its scene.
//
// `controls` may be null (bets and line counts are then the line controller's own). `wildFeature`
// is the machine's WildFeature, if any; an expanding one changes the window that a spin pays.
class SlotController : public ReelMachine {
public:
    static constexpr int slotTilesCount = 30;
    static constexpr bool logStatistic = true;
    static constexpr double linebet = 0.004;
    // Start order: the machine first, then its win controller, then everything else.
    static constexpr int kStartOrder = -100;

    // Configuration.
    std::string machineID;
    Weak<SlotControls> controls;
    Weak<WinController> winController;
    // Clip names for the spin sequence's sounds.
    std::string spinSound, looseSound, winCoinsSound, winFreeSpinSound;
    std::vector<PayLine> payTable;
    std::vector<PayLine> payTableFull;
    int scatter_id = 0;
    int wild_id = 0;
    Weak<Component> wildFeature;
    bool useWild = false;
    bool useScatter = false;
    std::vector<ScatterPay> scatterPayTable;
    Template tilePrefab;
    Template particlesStars;
    Template BigWinPrefab, FreeGamesPUPrefab;
    // The celebrations of a BIG, MEGA and EPIC win (by the bet), and the notice that closes free games
    // with what they paid.
    std::array<Template, 3> winTierPrefabs;
    Template FreeSpinsTotalPrefab;
    Weak<GameObject> bottomJumpTarget, topJumpTarget;
    EaseAnim inRotType = EaseAnim::EaseLinear;
    EaseAnim outRotType = EaseAnim::EaseLinear;
    EaseAnim mainRotateType = EaseAnim::EaseLinear;
    float inRotTime = 0.3f;
    float inRotAngle = 7;
    float outRotTime = 0.3f;
    float outRotAngle = 7;
    float mainRotateTime = 4;
    int mainRotateTimeRandomize = 10;
    WinLineFlashing winLineFlashing = WinLineFlashing::Sequenced;
    bool winSymbolParticles = true;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool debugPredictSymbols = false;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2;
    bool useWildInFirstPosition = false;
    std::string payTableJsonString;

    // Run-time state.
    std::optional<RNG> rng;
    std::vector<int> randsCache;
    unsigned int spinCount = 0;
    bool playFreeSpins = false, startFreeGames = false, endFreeGames = false, bigWin = false;
    std::int64_t jackPotsWinCoins = 0;
    // What the free games running now have paid so far, and the tier of the last win shown.
    std::int64_t freeGamesWinCoins = 0;
    WinTier lastWinTier = WinTier::None;
    std::vector<std::vector<Triple>> tripleCombos;
    WaitForSeconds wfs1_0{1.0}, wfs0_2{0.2}, wfs0_1{0.1};

    // Events.
    Event<> BeginWinCalcEvent;
    Event<bool> EndWinCalcEvent;
    Event<> AnyWinEvent;
    Event<std::int64_t> WinCoinsEvent;
    Event<int> FreeSpinWinEvent;
    SceneEvent StartFreeGamesEvent, EndFreeGamesEvent, AnyWinShowEvent;

    static SlotController* CurrentSlot();
    static void SetCurrentSlot(SlotController* slot);
    // Finished spin shows of the whole run (of the running engine).
    struct LoadsTag;
    static constexpr EngineSlot<LoadsTag, int, 1> loads{};

    const std::string& MachineID() const { return machineID; }
    bool ReelsSpin() const { return reelsSpin_; }
    void SetReelsSpin(bool value) { reelsSpin_ = value; }
    bool IsFreeSpin() const { return isFreeSpin_; }
    void SetIsFreeSpin(bool value) { isFreeSpin_ = value; }
    // Whether the start-up has run (reels built, paytable expanded, generator made).
    bool Initialized() const { return initialized_; }

    int StartOrder() const override { return kStartOrder; }
    void Start() override;
    void Update() override;
    void OnValidate() override;
    void OnDestroy() override;

    // Capture the draw and start all reels; rotCallBack runs once the last started reel has settled.
    void RotateSlots(std::function<void()> rotCallBack);
    void RotateSlotsEndless(std::function<void()> rotCallBack);
    void StopSlot();

    void CreateFullPaytable();
    void RebuildLines();
    WildRules GetWildRules() const;

    // The id-based twin of the evaluation, over one triple (bottom, middle, top) per reel.
    void SetTriples(const std::vector<Triple>& trList);
    // Worked out by the spin resolver; the amounts saturate as every coin amount does.
    void CalcWin(const std::vector<Triple>& trList, const std::vector<LinesController*>* lbs,
                 std::int64_t& freeSpins, std::int64_t& pay, std::int64_t& payMult,
                 std::int64_t& freeSpinsScat, std::int64_t& payScat, std::int64_t& payMultScat);

    // Designer operations (reports, paytable text, payout over the list of every window); never run in play.
    // The list holds a copy of every window; beyond this many the counting engine is the tool.
    static constexpr std::uint64_t kMaxTripleCombos = 2000000;
    std::string PaytableToJsonString() const;
    // Replaces payTable by the rows of payTableJsonString; false (payTable unchanged) for a bad text.
    bool SetPayTableFromJson();
    std::vector<std::string> GetIconNames(bool addAny) const;
    DesignerTable CreatePropabilityTable() const;
    DesignerTable CreatePayTable(double& sumPayOut, double& sumPayoutFreeSpins);
    template <class T>
    static void SetRow(DesignerTable& table, const std::vector<T>& row, int beginColumn, int rowNumber) {
        if (rowNumber < 0 || rowNumber >= static_cast<int>(table.size())) return;
        auto& cells = table[rowNumber];
        for (std::size_t k = 0; k < row.size(); ++k) {
            const long long col = static_cast<long long>(beginColumn) + static_cast<long long>(k);
            if (col < 0 || col >= static_cast<long long>(cells.size())) continue;
            cells[col] = DesignerText(row[k]);
        }
    }
    // Fills tripleCombos; false when a reel is missing or the list would be too large.
    bool CreatTripleCombos();
    PayoutTotals CalcWin();
    SampleReport TestWin(std::uint64_t rounds = 10000);
    static void Measure(const std::string& message, const std::function<void()>& measProc);
    // Timed auto-spin test: asks for testSpinsCount auto spins, presses the auto-spin button and runs
    // the game 100 times faster. False (nothing changed) without controls or their auto-spin button.
    bool Test(int testSpinsCount);
    // The test's start line: the balance it starts from and the bet of one spin.
    static std::string TestBalanceLine(std::int64_t coins, std::int64_t bet);
    std::vector<SlotGroupBehavior*> DesignerReels() const;

    // The machine's math as configured now: reel strips, window rows, the full paytable, scatters and
    // the paylines in the lines controller's order (with `activeLinesOnly`, only those whose object is
    // active, as the designer's id-based evaluation counts them).
    SlotMath BuildSlotMath(bool activeLinesOnly = false) const;
    // Rebuilt from the live configuration; a spin builds it when there is none.
    void BuildResolver();
    const SpinResolver* Resolver() const { return resolver_ ? &*resolver_ : nullptr; }
    // The spin drawn last. It is paid into the store when drawn; the reels and the show only present it.
    const std::optional<SpinOutcome>& Outcome() const { return outcome_; }

    // Hold flags of the current spin, one per reel when the hold feature is in use; empty otherwise.
    std::vector<bool> GetHoldFlags() const;
    // Whether the spin pays the window with its wild reels turned into columns of wilds.
    bool ExpandsWilds() const;

    // ---- Spin cycle (spin/SlotControllerSpinCycle.cpp) ----
    StateMachine<SlotController> stateMachine;
    IddleState* iddleState = nullptr;
    LooseState* looseState = nullptr;
    WinState* winState = nullptr;
    FreeInputWinState* freeInputWinState = nullptr;
    MiniGameState* miniGameState = nullptr;
    SpinState* spinState = nullptr;
    PreSpinState* preSpinState = nullptr;
    // Jackpots won by the current spin.
    std::vector<Weak<JackPot>> jackPotWin;

    using RotateAction = std::function<void(std::function<void()>)>;
    static SlotPlayer* MPlayer();
    static IWindowManager* MGUI();
    static ISoundMaster* MSound();
    // Stop every sequence of the machine, then run a spin whose reels stop by themselves / on StopSlot.
    void RunSlot();
    void RunSlotEndLess();
    // Quick stop: every turning reel comes to rest at once on the stop the spin was settled on (an
    // endless spin's reels get their stops first); the spin goes on as if they had stopped by
    // themselves. False when no reel is turning.
    bool ForceStopSlot();
    // Whether any reel of the machine is turning now.
    bool ReelsTurning() const;
    void WinShow(std::function<void()> completeCallBack);
    // The callbacks get whether the next spin starts by itself (auto mode or automatic free spins).
    void FreeInputWinShow(std::function<void(bool)> completeCallBack);
    void LooseShow(std::function<void(bool)> completeCallBack);
    Routine RunSlotsAsync(RotateAction rotAction);
    Routine ShowFreeGamesTotalWhenOver();
    Routine WinShowC(std::function<void()> completeCallBack);
    Routine FreeInputWinShowC(std::function<void(bool)> completeCallBack);
    Routine LooseShowC(std::function<void(bool)> completeCallBack);
    // True from the start of a win, post-win or loss show until it hands control back.
    bool ShowRunning() const { return showRunning_; }
    // Builds the seven states and starts in the idle one; called at start-up.
    void CreateStateMachine();
    // The current state's per-frame step.
    void UpdateState();

private:
    Routine WaitForMiniGame();
    Routine WaitForPopups();
    Routine WaitForShowBlockers();
    void PaceInterstitial();
    void EndAutoModeWhenCounted();
    std::vector<std::unique_ptr<State<SlotController>>> states_;
    bool showRunning_ = false;
    void StartReels(bool endless, std::function<void()> rotCallBack);
    // Resolves the drawn stops and writes everything the spin changes to the store at once.
    void SettleSpin(const std::vector<int>& stops);
    std::vector<int> SelectedLineIndexes() const;
    LinesController* Lines() const;
    // Hands the settled level progress to the player (once per spin).
    void TakeSettledProgress();
    std::optional<SpinResolver> resolver_;
    std::optional<SpinOutcome> outcome_;
    float settledProgress_ = 0;
    bool progressPending_ = false;
    void LogPredictedSymbols(const std::vector<int>& stops) const;

    bool reelsSpin_ = false;
    bool isFreeSpin_ = false;
    bool initialized_ = false;
};

}  // namespace Norq
