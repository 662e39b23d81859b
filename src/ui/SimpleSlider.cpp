/*
 * Copies fillAmount into the picture on every Update, so a fill written through SetValue holds
 * only until the next one.
 */
#include "ui/SimpleSlider.h"

namespace Norq {

float SimpleSlider::value() const {
    const UIImage* image = fillImage.get();
    return image ? image->fillAmount : 0;
}

void SimpleSlider::SetValue(float v) {
    if (UIImage* image = fillImage.get()) image->SetFillAmount(v);
}

void SimpleSlider::Update() {
    if (UIImage* image = fillImage.get()) image->SetFillAmount(fillAmount);
}

}  // namespace Norq
