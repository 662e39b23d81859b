/*
 * Draws the winning lines from a flag that the machine's events set: the end of the win
 * calculation turns it on or off by its result, and the start of a spin turns it off. LateUpdate
 * then applies it each frame.
 */
#include "spin/WinLinesHighlight.h"

#include "core/LineBehavior.h"
#include "core/SlotLineRenderer.h"
#include "platform/GameObject.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

namespace Norq {

void WinLinesHighlight::Start() {
    if (!slot) slot = GetComponentInParent<SlotController>();
    SlotController* s = slot.get();
    if (!s) return;
    if (!winController) winController = s->winController;
    Listen(s->StartSpinEvent, [this] { showing_ = false; });
    Listen(s->EndWinCalcEvent, [this](bool win) { showing_ = win; });
}

void WinLinesHighlight::LateUpdate() {
    WinController* w = winController.get();
    // While the win show runs the lines are its own (flashing one after another, say).
    if (!showing_ || !w || w->ShowRunning()) return;
    for (LineBehavior* l : w->GetWinLines()) {
        l->SetLineVisible(true);
        // A line that already pulses is left alone, so the flashing is not started again every
        // frame.
        if (SlotLineRenderer* r = l->sLR.get(); r && !r->Pulsing()) l->LineFlashing(true);
    }
}

}  // namespace Norq
