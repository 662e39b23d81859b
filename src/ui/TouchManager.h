#pragma once
#include "platform/Application.h"

namespace Norq {

class TouchManager {
public:
    // A phone or tablet (not a desktop or anything else).
    static bool IsMobileDevice() { return Application::isMobile(); }
};

}  // namespace Norq
