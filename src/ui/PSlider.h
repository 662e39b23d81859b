#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIImage.h"

namespace Norq {

// A bar that shows a fraction (a loading bar, a volume gauge). This one fills its picture: the
// image on its object unless fillImage is set, drawn as a filled picture.
class PSlider : public Component {
public:
    Weak<UIImage> fillImage;

    virtual void SetFillAmount(float fillAmount);
    float FillAmount() const { return fill_; }

private:
    float fill_ = 0;
};

}  // namespace Norq
