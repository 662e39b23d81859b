/*
 * Builds the sorted list of paylines and keeps the front part of it selected. Start finds or
 * creates the lines, sorts and initialises them, and then makes the first selection. A requested
 * count goes through SetCount, either to the controls, whose change event leads to
 * ChangeSelectedLinesHandler, or straight to that handler when there are none. The handler is
 * where lines are switched on and off and the count is stored.
 */
#include "core/LinesController.h"

#include <algorithm>

#include "core/LineBehavior.h"
#include "core/LineButtonBehavior.h"
#include "core/LineControls.h"
#include "core/RayCaster.h"
#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"
#include "core/math/LinePaths.h"
#include "platform/GameObject.h"

namespace Norq {

LineBehavior* LinesController::Line(int i) const {
    if (i < 0 || i >= LinesCount()) return nullptr;
    return Lines[i].get();
}

void LinesController::Start() {
    if (!slot) slot = GetComponentInParent<ReelMachine>();
    // Listening has to begin before the selection at the end of Start, because with controls
    // present the new count arrives through this event.
    if (LineControls* c = controls.get())
        Listen(c->ChangeSelectedLinesEvent,
               [this](int n, bool burn) { ChangeSelectedLinesHandler(n, burn); });

    ReelMachine* sc = slot.get();
    if (createAllPossibleLines && sc) {
        for (LineBehavior* l : gameObject()->GetComponentsInChildren<LineBehavior>(true))
            Destroy(l->gameObject());
        std::vector<int> counts;
        for (int i = 0; i < sc->ReelsCount(); ++i) {
            const SlotGroupBehavior* reel = sc->Reel(i);
            counts.push_back(reel ? static_cast<int>(reel->rayCasters.size()) : 0);
        }
        // The number of lines is the product of the counts: five reels with 3 cells each give 243.
        const auto combos = CreateRCCombos(counts);
        for (std::size_t k = 0; k < combos.size(); ++k) {
            std::vector<Weak<RayCaster>> cells;
            for (int i = 0; i < sc->ReelsCount(); ++i) {
                // Digit 2 takes rayCasters[1]. Digit 0 adds an empty entry, so that later cells
                // stay at the position of their own reel.
                const int digit = combos[k][i];
                const SlotGroupBehavior* reel = sc->Reel(i);
                cells.push_back(digit > 0 && reel ? reel->rayCasters[digit - 1] : Weak<RayCaster>());
            }
            CreateLine(cells, static_cast<int>(k) + 1);
        }
    }

    Lines.clear();
    for (LineBehavior* l : gameObject()->GetComponentsInChildren<LineBehavior>(true)) Lines.emplace_back(l);
    // A line's position in this list decides whether it is selected, so the order matters. Expired
    // entries go to the front, and lines with equal numbers keep the order in which they were
    // found.
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](const Weak<LineBehavior>& a, const Weak<LineBehavior>& b) {
                         const LineBehavior* la = a.get();
                         const LineBehavior* lb = b.get();
                         if (!la || !lb) return !la && lb;
                         return la->number < lb->number;
                     });
    // Must come before the selection below, which relies on the renderer and button connected
    // here.
    for (auto& w : Lines)
        if (LineBehavior* l = w.get()) l->InitStart(sc, this, slotLineRendererPrefab, false);

    if (selectAllLines)
        SelectAllLines(burnLinesAtStart);
    else
        SelectFirstLine(burnLinesAtStart);
}

LineBehavior* LinesController::CreateLine(const std::vector<Weak<RayCaster>>& raycasters, int number) {
    GameObject* g = GameObject::Create("Line " + std::to_string(number), gameObject());
    auto* l = g->AddComponent<LineBehavior>();
    l->rayCasters = raycasters;
    l->number = number;
    return l;
}

std::vector<std::vector<int>> LinesController::CreateRCCombos(const std::vector<int>& counts) {
    return LinePaths::CreateRCCombos(counts);
}

void LinesController::SetCount(int count, bool burn) {
    if (LineControls* c = controls.get()) {
        c->SetSelectedLinesCount(count, burn);
        return;
    }
    // The lower bound is applied first, so an empty list gives 0 rather than 1. With 20 lines, 25
    // becomes 20 and 0 becomes 1.
    count = std::min(std::max(count, 1), LinesCount());
    if (count == selected_) return;
    ChangeSelectedLinesHandler(count, burn);
}

void LinesController::SelectAllLines(bool burn) {
    if (createAllPossibleLines && selected_ > 0) return;
    if (LinesCount() > 0) SetCount(LinesCount(), burn);
}

void LinesController::SelectFirstLine(bool burn) {
    SetCount(1, burn);
}

// Only lines whose state differs are touched, so going from 3 to 5 burns in positions 3 and 4 and
// leaves the first three alone. A negative count deselects everything and is stored as 0.
void LinesController::ChangeSelectedLinesHandler(int newCount, bool burn) {
    const int n = std::min(newCount, LinesCount());
    for (int i = 0; i < LinesCount(); ++i) {
        LineBehavior* l = Lines[i].get();
        if (!l) continue;
        if (i < n && !l->IsSelected)
            l->Select(burn, burnDelay);
        else if (i >= n && l->IsSelected)
            l->DeSelect();
    }
    selected_ = std::max(n, 0);
}

void LinesController::LineButton_Click(LineBehavior* line) {
    if (!line) return;
    const LineButtonBehavior* button = line->LineButton.get();
    if (!button || !button->interactable) return;
    SetCount(line->IsSelected ? line->number - 1 : line->number, true);
}

void LinesController::SetControlActivity(bool activity) {
    controlActivity_ = activity;
    for (LineButtonBehavior* b : gameObject()->GetComponentsInChildren<LineButtonBehavior>(true))
        b->interactable = activity;
}

// Changes only what is drawn; IsSelected and the stored count stay as they are.
void LinesController::HideAllLines() {
    for (auto& w : Lines)
        if (LineBehavior* l = w.get()) {
            l->LineFlashing(false);
            l->LineBurn(false, 0, nullptr);
        }
}

}  // namespace Norq
