/*
 * Runs the reels of a slot machine and describes the machine to the code that works out its
 * results. Start builds the reels, the paytable, the random draw and the state machine, in that
 * order. For a spin, StartReels takes the stops from the draw, corrects them for held and
 * simulated reels, settles the spin on them and only then sets the reels turning, so the animation
 * shows a result already fixed. BuildSlotMath turns the scene's reels, lines and jackpots into
 * plain data for the resolver, which is dropped whenever the full paytable is rebuilt.
 */
#include "spin/SlotController.h"

#include <algorithm>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progression/GameEvents.h"
#include "progression/SlotPlayer.h"
#include "spin/HoldFeature.h"
#include "spin/JackPot.h"
#include "spin/SlotControls.h"
#include "spin/WildFeature.h"
#include "spin/WinController.h"
#include "ui/TurboSetting.h"
#include "util/ParallelTween.h"

namespace Norq {

namespace {
// Kept as a service of the engine, so the current machine belongs to the running engine. The weak
// reference gives null once the machine is gone.
struct CurrentMachine {
    Weak<SlotController> slot;
};

Weak<SlotController>& Current() {
    return Engine::Current().Service<CurrentMachine>().slot;
}
}  // namespace

SlotController* SlotController::CurrentSlot() {
    return Current().get();
}

void SlotController::SetCurrentSlot(SlotController* slot) {
    Current() = Weak<SlotController>(slot);
}

void SlotController::OnValidate() {
    // A percentage: StartReels divides it by 100, so 20 becomes 0.2.
    mainRotateTimeRandomize = std::clamp(mainRotateTimeRandomize, 0, 20);
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    for (ScatterPay& s : scatterPayTable)
        if (s.payMult <= 1) s.payMult = 1;
}

void SlotController::Start() {
    wfs1_0 = WaitForSeconds{1.0};
    wfs0_2 = WaitForSeconds{0.2};
    wfs0_1 = WaitForSeconds{0.1};

    std::vector<ReelData> reelsData;
    for (const auto& w : slotGroupsBeh) {
        SlotGroupBehavior* reel = w.get();
        ReelData rd;
        if (reel) {
            rd.symbOrder = reel->symbOrder;
            reel->controller = this;
            reel->CreateSlotCylinder(slotIcons, slotTilesCount, tilePrefab);
        }
        // A missing reel still adds an empty entry, so that entry i of the draw stays reel i.
        reelsData.push_back(std::move(rd));
    }
    CreateFullPaytable();
    rng.emplace(RNGType::Vantor, std::move(reelsData));
    SetCurrentSlot(this);
    CreateStateMachine();
    // The wild feature starts itself after the window cells (see WildFeature), so that it sees the
    // symbols they found at the end of a spin.

    Listen(StartSpinEvent, [this] { GameEvents::RaiseSpin(machineID); });
    Listen(AnyWinEvent, [this] { GameEvents::RaiseWin(machineID); });
    Listen(WinCoinsEvent, [this](std::int64_t coins) { GameEvents::RaiseWinCoins(machineID, coins); });
    initialized_ = true;
}

void SlotController::OnDestroy() {
    // Leaving mid-spin: what the store already holds becomes the player's in memory too.
    TakeSettledProgress();
    if (SlotPlayer* p = MPlayer()) p->ShowAllCredits();
}

void SlotController::Update() {
    // While a spin and its show run the draw holds still (it moves on once as the spin takes its
    // stops): how long they take (turbo, a quick stop) never changes the spins that follow.
    if (rng && !ReelsSpin() && !ShowRunning()) rng->Update();
    UpdateState();
}

WildRules SlotController::GetWildRules() const {
    WildRules r;
    r.useWild = useWild;
    r.wild_id = wild_id;
    r.useWildInFirstPosition = useWildInFirstPosition;
    r.reelCount = ReelsCount();
    r.substitutable.reserve(slotIcons.size());
    // Indexed by symbol id; an empty icon slot counts as not substitutable but keeps its place.
    for (const auto& icon : slotIcons) r.substitutable.push_back(icon && icon->useWildSubstitute);
    return r;
}

void SlotController::CreateFullPaytable() {
    payTableFull = PayLine::BuildFullPaytable(payTable, GetWildRules());
    // The resolver was built from the former table and must not outlive it.
    resolver_.reset();
}

LinesController* SlotController::Lines() const {
    // The win controller's own list comes first; the search below, which includes inactive
    // children, is the fallback.
    if (const WinController* w = winController.get())
        if (LinesController* lc = w->linesController.get()) return lc;
    return gameObject()->GetComponentInChildren<LinesController>(true);
}

SlotMath SlotController::BuildSlotMath(bool activeLinesOnly) const {
    SlotMath m;
    m.symbolCount = static_cast<int>(slotIcons.size());
    for (const auto& w : slotGroupsBeh) {
        const SlotGroupBehavior* reel = w.get();
        // A missing reel stands as an empty strip with no rows, which keeps the reel indexes
        // aligned with slotGroupsBeh.
        m.strips.push_back(reel ? reel->symbOrder : std::vector<int>{});
        m.rows.push_back(reel ? static_cast<int>(reel->rayCasters.size()) : 0);
    }
    m.payTableFull = payTableFull;
    m.scatterPayTable = scatterPayTable;
    m.useScatter = useScatter;
    m.scatter_id = scatter_id;
    m.useLineBetMultiplier = useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = useLineBetFreeSpinMultiplier;
    if (const SlotControls* c = controls.get())
        for (const JackPot* j : c->jackPots()) m.jackpots.push_back(j->Rule());
    m.expandingWild = ExpandsWilds();
    m.wild_id = wild_id;
    if (const LinesController* lc = Lines()) {
        for (const auto& lw : lc->Lines) {
            // Every line of the list keeps its place, so the resolver's line k is the list's line k.
            std::vector<int> rows(slotGroupsBeh.size(), -1);
            const LineBehavior* line = lw.get();
            // Lines skipped here take no place, so with activeLinesOnly the numbering can differ
            // from the list's and from SelectedLineIndexes.
            if (activeLinesOnly && (!line || !line->gameObject()->activeInHierarchy())) continue;
            if (line) {
                for (const auto& rcw : line->rayCasters) {
                    const RayCaster* rc = rcw.get();
                    // For each ray caster of the line, finds the reel that owns it and notes its
                    // row there. A line through row 1 of the first three of five reels gives 1, 1,
                    // 1, -1, -1, where -1 means the line has no cell on that reel.
                    for (std::size_t i = 0; rc && i < slotGroupsBeh.size(); ++i)
                        if (const SlotGroupBehavior* reel = slotGroupsBeh[i].get())
                            if (const int row = reel->GetRaycasterIndex(rc); row >= 0) rows[i] = row;
                }
            }
            m.lines.push_back(std::move(rows));
        }
    }
    return m;
}

void SlotController::BuildResolver() {
    resolver_.emplace(BuildSlotMath());
}

std::vector<int> SlotController::SelectedLineIndexes() const {
    std::vector<int> selected;
    if (const LinesController* lc = Lines())
        for (std::size_t k = 0; k < lc->Lines.size(); ++k)
            if (const LineBehavior* l = lc->Lines[k].get(); l && l->IsSelected)
                selected.push_back(static_cast<int>(k));
    return selected;
}

void SlotController::RebuildLines() {
    const int reels = ReelsCount();
    for (PayLine& row : payTable) {
        // Fits each paytable row to the number of reels: on five reels 3, 3, 3 becomes 3, 3, 3,
        // -1, -1, and on three reels a longer row loses its end. The full paytable is not rebuilt
        // here; that takes a call to CreateFullPaytable.
        std::vector<int> line(static_cast<std::size_t>(std::max(reels, 0)), -1);
        for (int i = 0; i < reels && i < static_cast<int>(row.line.size()); ++i) line[i] = row.line[i];
        row.line = std::move(line);
    }
}

std::vector<bool> SlotController::GetHoldFlags() const {
    const SlotControls* c = controls.get();
    // An empty result means that no reel is held; StartReels widens it to one false per reel.
    if (!c || !c->UseHold()) return {};
    const std::vector<bool>& held = c->Hold()->GetHoldReels();
    // Toggles that do not match the reels one to one keep no reel (the bet still carries the hold).
    if (static_cast<int>(held.size()) != ReelsCount()) return {};
    return held;
}

bool SlotController::ExpandsWilds() const {
    // The cast gives null both for no feature and for one of another type, and either means no
    // expansion.
    const auto* f = dynamic_cast<const WildFeature*>(wildFeature.get());
    return useWild && f && f->isActiveAndEnabled() && f->ExpandsWilds();
}

void SlotController::RotateSlots(std::function<void()> rotCallBack) {
    StartReels(false, std::move(rotCallBack));
}

void SlotController::RotateSlotsEndless(std::function<void()> rotCallBack) {
    StartReels(true, std::move(rotCallBack));
}

void SlotController::StartReels(bool endless, std::function<void()> rotCallBack) {
    std::vector<int> stops = rng ? rng->GetRandSymbols() : std::vector<int>(slotGroupsBeh.size(), 0);
    // One stop per reel, whatever the draw returned; added places stop at 0.
    stops.resize(slotGroupsBeh.size(), 0);
    // The raw draw, before the corrections for held and simulated reels below.
    randsCache = stops;
    // A spin that follows at once (auto play) gets a draw of its own.
    if (rng) rng->Update();

    std::vector<bool> held = GetHoldFlags();
    if (held.size() != slotGroupsBeh.size()) held.assign(slotGroupsBeh.size(), false);
    for (std::size_t i = 0; i < held.size(); ++i) {
        SlotGroupBehavior* reel = slotGroupsBeh[i].get();
        if (!reel) continue;
        // The spin must be settled on what the window will show. With a draw of 4, 7, 2 and the
        // second reel held at 5, the stops become 4, 5, 2.
        if (held[i])
            stops[i] = reel->CurrOrderPosition;
        else if (reel->simulate)
            stops[i] = reel->simPos;  // where such a reel comes to rest whatever it is sent to
    }

    if (debugPredictSymbols) LogPredictedSymbols(stops);
    // Comes after the stops are final and before a reel moves, so neither turbo nor a quick stop
    // can alter the result.
    SettleSpin(stops);

    auto pT = std::make_shared<ParallelTween>();
    const float f = TurboSetting::TimeFactor();
    for (std::size_t i = 0; i < slotGroupsBeh.size(); ++i) {
        // A held reel gets no step and stays where it is; its stop was settled above.
        if (held[i]) continue;
        Weak<SlotGroupBehavior> reel = slotGroupsBeh[i];
        if (!reel) continue;
        // An endless reel starts with -1 in place of a stop and gets its real one from StopSlot.
        const int stop = endless ? -1 : stops[i];
        pT->Add([this, reel, stop, f](std::function<void()> callBack) {
            SlotGroupBehavior* r = reel.get();
            if (!r) {
                // A reel that has gone must still report its step as done, or the parallel run
                // would wait for it.
                callBack();
                return;
            }
            // The factor scales the three durations alike, so 0.5 turns a 2 s rotation into 1 s;
            // the angles and the random share stay as they are.
            r->timeScale = f;
            r->NextRotateCylinderEase(mainRotateType, inRotType, outRotType, mainRotateTime * f,
                                      mainRotateTimeRandomize / 100.0f, inRotTime * f, outRotTime * f,
                                      inRotAngle, outRotAngle, stop, callBack);
        });
    }
    // The parallel run keeps itself alive through its steps' callbacks.
    pT->Start([pT, rotCallBack]() mutable {
        if (rotCallBack) rotCallBack();
        // The callback owns a share of the run that holds it; letting go here ends that circle so
        // the run can be freed.
        pT.reset();
    });
}

void SlotController::StopSlot() {
    if (!reelsSpin_) return;
    // The stops the spin was settled on.
    const std::vector<int>& stops = outcome_ ? outcome_->stops : randsCache;
    // Sends the settled stops, not new ones, so stopping early brings up the same symbols.
    for (std::size_t i = 0; i < slotGroupsBeh.size() && i < stops.size(); ++i)
        if (SlotGroupBehavior* reel = slotGroupsBeh[i].get()) reel->SetNextOrder(stops[i]);
}

bool SlotController::ReelsTurning() const {
    for (const auto& rw : slotGroupsBeh)
        if (const SlotGroupBehavior* reel = rw.get(); reel && reel->Turning()) return true;
    return false;
}

void SlotController::LogPredictedSymbols(const std::vector<int>& stops) const {
    for (std::size_t i = 0; i < slotGroupsBeh.size(); ++i) {
        const SlotGroupBehavior* reel = slotGroupsBeh[i].get();
        if (!reel || reel->symbOrder.empty()) continue;
        Log::Info("------- Reel: " + std::to_string(i) + " ------- (down up)");
        const int n = reel->Length();
        for (std::size_t j = 0; j < reel->rayCasters.size(); ++j) {
            // The window wraps round the end of the strip: with a length of 20 and stop 19, three
            // rows read positions 19, 0 and 1.
            const int id = reel->symbOrder[(stops[i] + static_cast<int>(j)) % n];
            const std::string name = id >= 0 && id < static_cast<int>(slotIcons.size()) && slotIcons[id]
                                         ? slotIcons[id]->ToString()
                                         : "?";
            Log::Info("NextSymb ID: " + std::to_string(id) + " ;name : " + name);
        }
    }
}

void SlotController::SetTriples(const std::vector<Triple>& trList) {
    for (std::size_t i = 0; i < slotGroupsBeh.size() && i < trList.size(); ++i) {
        SlotGroupBehavior* reel = slotGroupsBeh[i].get();
        if (!reel) continue;
        const Triple& t = trList[i];
        const int ids[3] = {t.Top(), t.Middle(), t.Bottom()};
        // Row 0 takes the top symbol. At most three rows are written, further ones keep their ids,
        // and the strips themselves are untouched.
        for (std::size_t k = 0; k < 3 && k < reel->rayCasters.size(); ++k)
            if (RayCaster* rc = reel->rayCasters[k].get()) rc->ID = ids[k];
    }
}

}  // namespace Norq
