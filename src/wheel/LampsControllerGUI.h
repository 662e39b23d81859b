#pragma once
#include "ui/LampsController.h"

namespace NorqFW {

// The lamps of a wheel drawn with interface images. The shared lamp controller already lights image
// lamps as well as sprite lamps; this name keeps the wheel's scene wiring readable.
class LampsControllerGUI : public Norq::LampsController {};

}  // namespace NorqFW
