#pragma once
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "ui/PSlider.h"

namespace Norq {

// A bar of two filled pictures, a short left cap and the long right part that slides in behind it,
// with an optional marker shown only inside a range of fill amounts. leftSize is the cap's share of
// the bar.
class ProgressSlider : public PSlider {
public:
    Weak<UIImage> left;
    Weak<UIImage> right;
    Weak<GameObject> pointer;
    float leftSize = 0.1f;
    float minPointerAmount = 0;
    float maxPointerAmount = 1;
    float fillAmount = 0;

    void SetFillAmount(float amount) override { fillAmount = Clamp01(amount); }
    void OnEnable() override;
    void Update() override;
    void OnValidate() override;

private:
    Weak<UIRect> leftRect_;
    Weak<UIRect> rightRect_;
};

}  // namespace Norq
