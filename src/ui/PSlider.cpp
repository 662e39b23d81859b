/*
 * Clamps and stores the fraction before looking for an image, so FillAmount answers even without a
 * picture.
 */
#include "ui/PSlider.h"

#include "platform/GameObject.h"

namespace Norq {

void PSlider::SetFillAmount(float fillAmount) {
    fill_ = Clamp01(fillAmount);
    UIImage* image = fillImage ? fillImage.get() : GetComponent<UIImage>();
    if (!image) return;
    image->type = UIImage::Type::Filled;
    image->SetFillAmount(fill_);
}

}  // namespace Norq
