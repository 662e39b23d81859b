#pragma once
#include "platform/Component.h"

namespace Norq {

// SEAM: the machine menu as the controls switch it. The full menu of the head-up display replaces
// this class under the same name and keeps these members.
class SlotMenuController : public Component {
public:
    bool ControlActivity() const { return controlActivity_; }
    virtual void SetControlActivity(bool activity) { controlActivity_ = activity; }

private:
    bool controlActivity_ = true;
};

}  // namespace Norq
