#pragma once
#include <cstdint>

#include "curves/CRCurve.h"
#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Sprite.h"

namespace Norq {

class GameObject;
class UIRect;

// Coins that fly from a point of the screen to a counter (the balance) as it is paid: a handful of
// coin pictures, each on its own Catmull-Rom path that bursts out of the start and bows on its way,
// leaving one after the other and speeding up towards the counter. Only a show: what they bring is
// settled before they leave, and they touch no coins.
//
// It lives on an interface object that covers the screen (see Create); the coins fly inside it, over
// whatever was made before it.
class CoinFlight : public Component {
public:
    Weak<UIRect> counter;  // where the coins land
    Weak<UIRect> source;   // where they leave from when the shown balance grows (followBalance)
    SpritePtr coinSprite;
    int coinsCount = 7;
    float coinSize = 46;
    float flightTime = 0.8f;
    float stagger = 0.07f;  // seconds between two coins leaving
    float arch = 0.22f;     // how far a path bows out, as a share of its length
    // Fly from source whenever the shown balance grows (a win paid out, a reward taken), one flock
    // at a time.
    bool followBalance = false;

    void OnValidate() override;
    void Start() override;
    void Update() override;

    // Sends the coins from a screen point to the counter; false when there is no counter.
    bool Launch(Vector2 fromScreen);
    int Flying() const { return flying_; }

    // The path of coin `index` of `count` from one point to another; it bows towards the origin.
    static CRCurve Path(Vector2 from, Vector2 to, int index, int count, float arch);
    // A layer over the parent's whole rectangle with the flight on it.
    static CoinFlight* Create(GameObject* parent, UIRect* counter, UIRect* source = nullptr);
    static Vector2 ScreenCenter(const UIRect& rect);

private:
    void FollowPlayer();
    void Landed();

    int flying_ = 0;
    bool following_ = false;
    std::int64_t lastShown_ = 0;
};

}  // namespace Norq
