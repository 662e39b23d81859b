#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/UIText.h"
#include "ui/ColorFlasher.h"

namespace Norq {

class CoinProcAnim;
class LampsController;

// How loud a celebration is: fountains of coins bursting from the bottom of the frame, a ring of
// chasing lamps round it and the given texts flashing.
struct WinCelebrationStyle {
    int fountains = 2;
    int coinsPerBurst = 12;
    // Seconds between two bursts of one fountain; the fountains take turns.
    float burstEvery = 0.7f;
    // Seconds the fountains keep bursting (the lamps and the texts go on while the window lasts).
    float duration = 3;
    int lamps = 18;
    float flashPeriod = 0.8f;
    // Templates of the coins (interface pictures); a plain gold coin when empty.
    std::vector<Template> coins;
    SpritePtr lampOff, lampOn;
};

// The celebration over a window: Play puts it on any interface object (a jackpot window, a win
// notice) and it goes with that object. The money shown is the caller's; this only decorates it.
class WinCelebration : public Component {
public:
    static WinCelebration* Play(GameObject* frame, const std::vector<UIText*>& flashTexts,
                                const WinCelebrationStyle& style);
    // A plain gold coin as the fountains throw it.
    static Template CoinTemplate(float size = 56);

    const std::vector<Weak<CoinProcAnim>>& Fountains() const { return fountains_; }
    LampsController* Lamps() const { return lamps_.get(); }
    bool Bursting() const { return bursting_; }

    void OnDestroy() override;

private:
    Routine BurstsC();
    WinCelebrationStyle style_;
    std::vector<Weak<CoinProcAnim>> fountains_;
    Weak<LampsController> lamps_;
    std::unique_ptr<ColorFlasher> flasher_;
    bool bursting_ = false;
};

}  // namespace Norq
