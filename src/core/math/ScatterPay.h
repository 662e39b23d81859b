#pragma once
#include "core/math/SceneEvent.h"

namespace Norq {

// One scatter-table row: what scattersCount scatter symbols anywhere in the window give.
struct ScatterPay {
    int scattersCount = 3;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    SceneEvent WinEvent;
};

}  // namespace Norq
