#pragma once
#include "ui/PopUpsController.h"

namespace Norq {

// The about window: the game's name and version as its template lays them out. It opens, refreshes
// and closes like any other popup.
class AboutPopUp : public PopUpsController {};

}  // namespace Norq
