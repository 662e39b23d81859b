#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/UIImage.h"
#include "ui/PSlider.h"

namespace Norq {

// A bar of segments: with ten segments each tenth of the fill lights one more.
class ProgressBarSlider : public PSlider {
public:
    std::vector<Weak<UIImage>> full;

    void SetFillAmount(float fillAmount) override;
};

}  // namespace Norq
