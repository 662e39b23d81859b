#include "wheel/WheelStarter.h"

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "wheel/WheelController.h"

namespace NorqFW {

using namespace Norq;

Routine WheelStarter::StartC() {
    co_await NextFrame{};
    if (!wheelController) wheelController = GetComponent<WheelController>();
    WheelController* w = wheelController.get();
    if (!w) co_return;
    w->SetBlocked(false, true);
    // One handler each, replacing any others. The coins are paid at the draw, in one store write, so
    // a game that stops while the wheel turns has them already and the end of the turn pays nothing.
    w->SpinDrawnEvent.Clear();
    w->SpinResultEvent.Clear();
    drawn_ = w->SpinDrawnEvent.Connect([](std::int64_t coins, bool) {
        if (SlotPlayer* p = SlotPlayer::Instance()) {
            SettingsBatch batch;
            p->AddCoins(coins);
        }
    });
    const Weak<WheelController> handle(w);
    result_ = w->SpinResultEvent.Connect([handle](std::int64_t, bool) {
        if (WheelController* wheel = handle.get()) wheel->SetBlocked(false, true);
    });
}

}  // namespace NorqFW
