#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/PopUpsController.h"

namespace Norq {

class GuiController;
class SlotPlayer;
class SoundMaster;

// The level window: the player's progress towards the next level as a number ("07.5").
class LevelXP_PU : public PopUpsController {
public:
    Weak<UIText> XPValue;
    // Optional extras of the window: the level itself and a filled picture of the progress.
    Weak<UIText> levelText;
    Weak<UIImage> progressFill;
    std::string levelPrefix = "LEVEL ";

    static SlotPlayer* MPlayer();
    static GuiController* MGui() { return PopUpsController::MGui(); }
    static SoundMaster* MSound() { return PopUpsController::Sound(); }

    // At least two integer digits and exactly one decimal, with a point.
    static std::string FormatProgress(float progress);

    void RefreshWindow() override;
};

}  // namespace Norq
