#pragma once
#include "platform/UIImage.h"
#include "ui/PSlider.h"

namespace Norq {

// A bar of one filled picture (fillImage) that follows fillAmount every frame.
class SimpleSlider : public PSlider {
public:
    float fillAmount = 0;

    void SetFillAmount(float amount) override { fillAmount = Clamp01(amount); }
    // Reads and writes the picture's fill directly (0 without a picture).
    float value() const;
    void SetValue(float v);

    void Update() override;
    void OnValidate() override { fillAmount = Clamp01(fillAmount); }
};

}  // namespace Norq
