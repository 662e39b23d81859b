#pragma once
#include "platform/Template.h"

namespace NorqFW {
class FortuneWheelInstantiator;
}

namespace Norq {

class DailySpinController;
class GameObject;
class UIButton;

// The lobby's daily spin: a button in the header with the countdown to the next free turn, lit and
// pulsing while a turn is waiting, and the wheel that it opens over a dim window.
struct DailySpinParts {
    DailySpinController* controller = nullptr;
    UIButton* button = nullptr;
};

class DailySpinBuilder {
public:
    static constexpr const char* kDimWindow = "DailySpinShade";
    // Centre of the button right of the title, and its size (the header is 1280x120): it keeps clear
    // of the title's box and of the level display right of it.
    static constexpr float kCentreX = 235;
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 100;

    // Builds the button into the header and the wheel's own canvas above the windows.
    static DailySpinParts Build(GameObject* header);
    // The dim window behind the open wheel; a tap on it leaves a wheel that is not turning.
    static Template DimWindow(NorqFW::FortuneWheelInstantiator* opener);
};

}  // namespace Norq
