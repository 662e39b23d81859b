#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/CoinProcAnim.h"

namespace Norq {

// One chest of the chest mini-game, on an object with an interface image, a button and a rectangle.
// It pops up when the window opens and bursts open when tapped: a glow, a coin fountain and its prize.
// Its tweens all run on its own object, so they end with it, the ever-pulsing glow included.
class ChestBehavior : public Component {
public:
    // Behind the chest; inactive until the chest opens.
    Weak<UIImage> chestLight;
    SpritePtr openedChest;
    // Where the coin fountain starts when this chest opens.
    Weak<GameObject> coinsFountainPosition;
    // The prize after opening; inactive before.
    Weak<UIText> coinsText;
    std::string coinsFormat = "0,0";
    // The chest sinks a little while it opens.
    bool move = false;

    std::int64_t Coins() const { return coins_; }
    void SetCoins(std::int64_t value) { coins_ = value; }
    CoinProcAnim* CoinsFountain() const { return coinsFountain_.get(); }
    void SetCoinsFountain(CoinProcAnim* fountain) { coinsFountain_ = fountain; }
    bool IsOpened() const { return opened_; }

    // The pop-up: from nothing to full size with a bounce, after delay seconds.
    void ScaleOut(std::function<void()> completeCallBack, float delay);
    // The opening: squash, spring back, then the reveal; completeCallBack may be empty.
    void Open(std::function<void()> completeCallBack);
    void Click();

    // The prize as shown: the digits grouped by thousands when the format asks for it.
    static std::string FormatCoins(std::int64_t value, const std::string& format);

    void Start() override;

private:
    void SetScale(Vector3 scale);
    void Reveal();

    std::int64_t coins_ = 0;
    Weak<CoinProcAnim> coinsFountain_;
    bool opened_ = false;
};

}  // namespace Norq
