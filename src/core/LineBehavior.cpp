/*
 * Evaluates one payline and drives its line drawing, button and win text. Both searches take the
 * same path: they collect one id per cell, let the row search pick the best pay row, then check
 * that row against the cells again to build the result. One reads the symbols under the cells and
 * fills win, the other reads the ids stored in the cells and fills winCalc, so neither disturbs
 * the other's result. InitStart has to run before burning or clicking has a visible effect, and a
 * search has to run before LineFlashing can show an amount.
 */
#include "core/LineBehavior.h"

#include <climits>

#include "core/LineButtonBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotLineRenderer.h"
#include "core/SlotSymbol.h"
#include "core/math/LinePaths.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

namespace {
// Differs from -1, which a pay row uses for a reel where anything is accepted, so a missing symbol
// cannot be confused with that entry.
constexpr int kNoSymbol = -2;
// Size of the id arrays on the stack. A line with 17 cells is not evaluated and ends up without a
// win.
constexpr int kMaxReels = 16;
}  // namespace

void LineBehavior::InitStart(ReelMachine* slot_, LinesController* linesController_,
                             const Template& lineRendererPrefab, bool) {
    linesController = linesController_;
    slot = slot_;
    if (lineRendererPrefab) {
        if (GameObject* r = lineRendererPrefab.Instantiate(gameObject())) {
            // Replaces whatever offset and scale the prefab stored, so that the drawing sits on
            // the line's own origin.
            r->transform.localPosition = Vector3::zero();
            r->transform.localScale = Vector3::one();
            if (auto* renderer = r->GetComponent<SlotLineRenderer>()) {
                sLR = renderer;
                renderer->Create(linesController_, this);
            }
        }
    }
    win.reset();
    LineButton = GetComponentInChildren<LineButtonBehavior>(true);
    if (LineButtonBehavior* b = LineButton.get()) {
        buttonConnection_ = b->PointerUpEvent.Connect([this](LineButtonBehavior*) { ButtonClickHandler(); });
        // The handler keeps a weak handle because the button may be destroyed while the line still
        // raises selection events; the refresh is then skipped.
        Weak<LineButtonBehavior> weakButton(b);
        selectionConnection_ = ChangeSelectionEvent.Connect([weakButton](bool selected) {
            if (LineButtonBehavior* button = weakButton.get()) button->Refresh(selected);
        });
    }
}

void LineBehavior::OnDestroy() {
    // Both handlers are tied to this line, and the button's handler captures this, so the
    // connections must not outlive the component.
    buttonConnection_.Reset();
    selectionConnection_.Reset();
}

// The flag changes before the event, so a listener that reads IsSelected sees the new state.
// Nothing here stops a second call from burning the line and raising the event again; the
// controller tests IsSelected before calling.
void LineBehavior::Select(bool burn, float burnDelay) {
    IsSelected = true;
    LineBurn(burn, burnDelay, nullptr);
    ChangeSelectionEvent(true);
}

void LineBehavior::DeSelect() {
    IsSelected = false;
    LineBurn(false, 0, nullptr);
    ChangeSelectionEvent(false);
}

// Without a renderer the callback runs at once, so a caller waiting for the burn to finish is not
// left hanging. An empty callback has to be tested first, because calling an empty std::function
// throws.
void LineBehavior::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    if (SlotLineRenderer* r = sLR.get())
        r->LineBurn(burn, burnDelay, std::move(completeCallBack));
    else if (completeCallBack)
        completeCallBack();
}

void LineBehavior::SetLineVisible(bool visible) {
    if (SlotLineRenderer* r = sLR.get()) r->SetLineVisible(visible);
}

// The amount appears only if win holds a pay of at least 1, so a win of free spins alone flashes
// without a number. The text object is created on first need and then reused; any call that fails
// the conditions hides it, even one with flashing set.
void LineBehavior::LineFlashing(bool flashing) {
    if (SlotLineRenderer* r = sLR.get()) r->LineFlashing(flashing);
    LinesController* lc = linesController.get();
    if (flashing && lc && win && win->pay >= 1 && lc->winTextPrefab && lc->showWinText) {
        if (!winText) {
            std::vector<Vector3> cells;
            for (const auto& w : rayCasters)
                if (const RayCaster* rc = w.get()) cells.push_back(rc->transform().position());
            if (GameObject* t = lc->winTextPrefab.Instantiate(gameObject())) {
                t->transform.localScale = Vector3::one();
                if (!cells.empty()) {
                    const std::size_t c = cells.size();
                    // Five cells put the text on cells[2]; four put it halfway between cells[1]
                    // and cells[2]. Missing cells were left out above, so the middle is that of
                    // the cells found.
                    const Vector3 at = (c % 2 == 1) ? cells[c / 2] : (cells[c / 2 - 1] + cells[c / 2]) * 0.5f;
                    t->transform.SetPosition(at);
                }
                winText = t->GetComponent<TextMesh>();
                if (!winText) winText = t->AddComponent<TextMesh>();
            }
        }
        if (TextMesh* t = winText.get()) {
            t->gameObject()->SetActive(true);
            t->text = std::to_string(win->pay);
        }
    } else if (TextMesh* t = winText.get()) {
        t->gameObject()->SetActive(false);
    }
}

void LineBehavior::ButtonClickHandler() {
    if (LinesController* lc = linesController.get()) lc->LineButton_Click(this);
}

// The size is checked before anything is written, so ids is untouched when -1 is returned.
int LineBehavior::ReadSymbolIds(int* ids, int capacity) const {
    const int n = static_cast<int>(rayCasters.size());
    if (n > capacity) return -1;
    for (int i = 0; i < n; ++i) {
        const RayCaster* rc = rayCasters[i].get();
        const SlotSymbol* s = rc ? rc->Symbol() : nullptr;
        ids[i] = s ? s->IconID : kNoSymbol;
    }
    return n;
}

void LineBehavior::FindWin(const std::vector<PayLine>& payTable) {
    FindWinIn(payTable, nullptr);
}

void LineBehavior::FindWin(const std::vector<PayLine>& payTable, const PaytableIndex& index) {
    FindWinIn(payTable, &index);
}

// The old win is dropped first, so each early exit leaves the line without one. The number found
// is used directly as a position in payTable, which is why an index has to be in step with that
// same table.
void LineBehavior::FindWinIn(const std::vector<PayLine>& payTable, const PaytableIndex* index) {
    win.reset();
    int ids[kMaxReels];
    const int n = ReadSymbolIds(ids, kMaxReels);
    if (n < 0) return;
    for (int i = 0; i < n; ++i) {
        // A cell on the line that found nothing under it is a fault of the scene, not a losing line.
        if (ids[i] == kNoSymbol && rayCasters[i]) {
            // One warning per search is enough, so the loop stops at the first such cell. Reels
            // are numbered from 1 in the text: i = 2 is logged as reel 3. The search still goes on
            // with the ids as read.
            Log::Warning(gameObject()->name + ": window cell on reel " + std::to_string(i + 1) +
                         " holds no symbol");
            break;
        }
    }
    const int best = index ? index->FindBestRow(payTable, ids, n) : PayLine::FindBestRow(payTable, ids, n);
    if (best >= 0) win = GetPayLineWin(payTable[best]);
}

// A row shorter than the line is refused, since reading it would run past its end. An entry of -1
// accepts any cell and adds no symbol: row 3,3,3,-1,-1 over ids 3,3,3,7,1 gives a win with three
// symbols.
std::optional<WinData> LineBehavior::GetPayLineWin(const PayLine& payLine) const {
    if (payLine.line.size() < rayCasters.size()) return std::nullopt;
    std::vector<Weak<SlotSymbol>> symbols;
    for (std::size_t i = 0; i < rayCasters.size(); ++i) {
        if (payLine.line[i] == -1) continue;
        const RayCaster* rc = rayCasters[i].get();
        SlotSymbol* s = rc ? rc->Symbol() : nullptr;
        if (!s || s->IconID != payLine.line[i]) return std::nullopt;
        symbols.emplace_back(s);
    }
    return WinData(std::move(symbols), payLine.freeSpins, payLine.pay, payLine.payMult, payLine.freeSpinsMult,
                   payLine.LineEvent);
}

void LineBehavior::FindWinCalc(const std::vector<PayLine>& payTable) {
    FindWinCalcIn(payTable, nullptr);
}

void LineBehavior::FindWinCalc(const std::vector<PayLine>& payTable, const PaytableIndex& index) {
    FindWinCalcIn(payTable, &index);
}

// Needs no symbol under the cells, as it reads the ID stored in each one. It does not go through
// ReadSymbolIds, so it guards the array size itself.
void LineBehavior::FindWinCalcIn(const std::vector<PayLine>& payTable, const PaytableIndex* index) {
    winCalc.reset();
    const int n = static_cast<int>(rayCasters.size());
    if (n > kMaxReels) return;
    int ids[kMaxReels];
    for (int i = 0; i < n; ++i) {
        const RayCaster* rc = rayCasters[i].get();
        ids[i] = rc ? rc->ID : kNoSymbol;
    }
    const int best = index ? index->FindBestRow(payTable, ids, n) : PayLine::FindBestRow(payTable, ids, n);
    if (best >= 0) winCalc = GetPayLineWinCalc(payTable[best]);
}

// Applies the same test as GetPayLineWin but only counts the matches: row 3,3,3,-1,-1 gives a
// count of 3.
std::optional<WinDataCalc> LineBehavior::GetPayLineWinCalc(const PayLine& payLine) const {
    if (payLine.line.size() < rayCasters.size()) return std::nullopt;
    int compared = 0;
    for (std::size_t i = 0; i < rayCasters.size(); ++i) {
        if (payLine.line[i] == -1) continue;
        const RayCaster* rc = rayCasters[i].get();
        if (!rc || rc->ID != payLine.line[i]) return std::nullopt;
        ++compared;
    }
    return WinDataCalc(compared, payLine.freeSpins, payLine.pay, payLine.payMult);
}

// A missing cell is written as -1, while a cell beyond the machine's last reel writes nothing.
// Cells in rows 1 and 2 with a missing one between them give "1;-1;2;". Without a machine or reels
// the stored text is cleared too.
std::string LineBehavior::RaycastersIndexesToString() {
    ReelMachine* sc = GetComponentInParent<ReelMachine>();
    std::string s;
    if (!sc || sc->ReelsCount() == 0) {
        getRaycastersString = s;
        return s;
    }
    for (std::size_t i = 0; i < rayCasters.size(); ++i) {
        const RayCaster* rc = rayCasters[i].get();
        if (rc && static_cast<int>(i) < sc->ReelsCount()) {
            const SlotGroupBehavior* reel = sc->Reel(static_cast<int>(i));
            s += std::to_string(reel ? reel->GetRaycasterIndex(rc) : -1) + ";";
        } else if (!rc) {
            s += "-1;";
        }
    }
    getRaycastersString = s;
    return s;
}

std::vector<int> LineBehavior::ParseRaycastersIndexes(const std::string& text, std::string* unreadable) {
    return LinePaths::ParseRaycastersIndexes(text, unreadable);
}

std::string LineBehavior::IndexesToString(const std::vector<int>& indexes) {
    std::string s;
    for (int i : indexes) s += std::to_string(i) + ";";
    return s;
}

// Entry i belongs to the i-th reel found, so the counts must agree: "1;0;2;" fits three reels and
// is refused for five. New cells are gathered in a local list and moved in only when every reel
// has supplied one, so a failure halfway leaves rayCasters intact.
bool LineBehavior::SetRaycastersFromString() {
    const std::string& text = setRaycastersString;
    if (text.empty()) {
        Log::Info("setRaycastersString: " + text + " - not falid");
        return false;
    }
    const std::vector<int> indexes = ParseRaycastersIndexes(text);
    Log::Info("indexes count from string : " + std::to_string(indexes.size()));

    std::vector<SlotGroupBehavior*> reels;
    if (ReelMachine* sc = GetComponentInParent<ReelMachine>()) {
        for (SlotGroupBehavior* r : sc->gameObject()->GetComponentsInChildren<SlotGroupBehavior>(true))
            reels.push_back(r);
    } else if (Engine::Exists()) {
        // With no machine above the line, reels under every root are gathered, and all of them
        // count towards the number of entries the text must have.
        for (const auto& root : Engine::Current().Roots())
            for (SlotGroupBehavior* r : root->GetComponentsInChildren<SlotGroupBehavior>(true))
                reels.push_back(r);
    }
    Log::Info("slot groups count: " + std::to_string(reels.size()));

    if (indexes.size() != reels.size()) {
        Log::Info("setRaycastersString: " + text + " - not falid");
        return false;
    }
    std::vector<Weak<RayCaster>> cells;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        const int index = indexes[i];
        if (index < static_cast<int>(reels[i]->rayCasters.size()) && reels[i]->rayCasters[index])
            cells.push_back(reels[i]->rayCasters[index]);
        else
            Log::Info("not falid index : " + std::to_string(index));
    }
    if (cells.size() != reels.size()) return false;
    rayCasters = std::move(cells);
    return true;
}

}  // namespace Norq
