#pragma once
#include "platform/Object.h"
#include "ui/TouchPadBase.h"

namespace Norq {

// The touch pad that reads the input every frame: the left mouse button when it is used, else the
// first finger.
class TouchPadS : public TouchPadBase {
public:
    bool dragBeginSended = false;

    static TouchPadS* Instance() { return InstanceSlot().get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The running engine's one TouchPadS.
    static Weak<TouchPadS>& InstanceSlot();
};

}  // namespace Norq
