#pragma once
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "util/EaseAnim.h"

namespace NorqFW {

class WheelController;

// Opens a wheel as a pop-up mini-game under its own object (it grows from nothing), relays its prize,
// and closes it again (it shrinks away and goes). One wheel at a time; opening and closing do not
// overlap.
class FortuneWheelInstantiator : public Norq::Component {
public:
    Norq::Template fortuneWheelPrefab;
    Norq::EaseAnim ease = Norq::EaseAnim::EaseOutBack;
    bool autoClose = false;
    float autoCloseTime = 5;
    Norq::Vector3 sourceScale{1, 1, 1};

    // The open wheel's prize at its draw (settle it here) and at the end of its turn (show it).
    Norq::Event<std::int64_t, bool> SpinDrawnEvent;
    Norq::Event<std::int64_t, bool> SpinResultEvent;
    Norq::Event<WheelController*> CreateEvent;
    Norq::Event<> CloseEvent;

    // The wheel on screen (also while it opens and closes), or null.
    WheelController* MiniGame() const { return fortuneWheel_.get(); }
    bool CreateInProcess() const { return createInProcess_; }
    bool CloseInProcess() const { return closeInProcess_; }

    void Create(bool autoStart);
    void Close() { Close(autoCloseTime, nullptr); }
    void ForceClose();
    void Close(float delay, std::function<void()> completeCallBack);

    void OnDestroy() override;

private:
    void ResultHandler(std::int64_t coins, bool bigWin);
    void Detach();

    Norq::Weak<WheelController> fortuneWheel_;
    bool closeInProcess_ = false;
    bool createInProcess_ = false;
    Norq::Connection resultConnection_;
    Norq::Connection drawnConnection_;
    int scaleTween_ = 0;
};

}  // namespace NorqFW
