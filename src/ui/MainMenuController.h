#pragma once
#include "ui/PopUpsController.h"

namespace Norq {

// The menu window: its buttons carry all it does.
class MainMenuController : public PopUpsController {};

}  // namespace Norq
