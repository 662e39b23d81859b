/*
 * Draws one fill amount over two images, sharing it by leftSize, and shows a pointer only within
 * an inclusive range of fill. Update reapplies it all each time, using the rectangles that
 * OnEnable looked up.
 */
#include "ui/ProgressSlider.h"

#include <algorithm>

namespace Norq {

void ProgressSlider::OnValidate() {
    leftSize = Clamp01(leftSize);
    fillAmount = Clamp01(fillAmount);
    if (maxPointerAmount < minPointerAmount) maxPointerAmount = minPointerAmount;
}

void ProgressSlider::OnEnable() {
    leftRect_ = left ? left->rectTransform() : nullptr;
    rightRect_ = right ? right->rectTransform() : nullptr;
}

void ProgressSlider::Update() {
    if (UIImage* l = left.get()) l->SetFillAmount(fillAmount * leftSize);
    if (UIImage* r = right.get()) r->SetFillAmount(fillAmount * (1 - leftSize));
    UIRect* lr = leftRect_.get();
    if (UIRect* rr = rightRect_.get(); lr && rr) {
        Vector2 p = rr->anchoredPosition();
        // At full fill the right image shares the left one's x; at 0.75 with a width of 200 it
        // sits 50 further left.
        p.x = lr->anchoredPosition().x + (fillAmount - 1) * lr->size().x;
        rr->SetAnchoredPosition(p);
    }
    if (GameObject* p = pointer.get()) {
        const bool show = fillAmount >= minPointerAmount && fillAmount <= maxPointerAmount;
        if (p->activeSelf() != show) p->SetActive(show);
    }
}

}  // namespace Norq
