#include "rewards/LevelXP_PU.h"

#include "progression/SlotPlayer.h"
#include "util/ClassExt.h"
#include "util/TextExtension.h"

namespace Norq {

SlotPlayer* LevelXP_PU::MPlayer() {
    return SlotPlayer::Instance();
}

std::string LevelXP_PU::FormatProgress(float progress) {
    // The game's number texts follow the invariant culture: the point is the decimal separator.
    return ClassExt::Format(progress, "00.0");
}

void LevelXP_PU::RefreshWindow() {
    if (SlotPlayer* p = MPlayer()) {
        TextExtension::SetText(XPValue.get(), FormatProgress(p->LevelProgress()));
        TextExtension::SetText(levelText.get(), levelPrefix + std::to_string(p->Level()));
        if (UIImage* fill = progressFill.get()) fill->SetFillAmount(p->LevelProgress() / 100);
    }
    PopUpsController::RefreshWindow();
}

}  // namespace Norq
