/*
 * Keeps the order in which hold buttons were pressed and derives the bet multiplier from it. A
 * click arrives through clickEvent or Toggle and ends in ClickEvenHandler, which updates pressed_,
 * shows and announces the multiplier, then refreshes the per-reel flags in holdReels_. Start must
 * have run first: until then clicks are ignored and the multiplier is 1.
 */
#include "spin/HoldFeature.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "spin/SlotControls.h"
#include "ui/SceneButton.h"

namespace Norq {

int HoldFeature::GetMultiplier() const {
    if (!started_) return 1;
    int m = 1;
    // Five or more held buttons count as four, so betMultiplier_4 also covers them.
    switch (std::min<std::size_t>(pressed_.size(), 4)) {
        case 0:
            return 1;
        case 1:
            m = betMultiplier_1;
            break;
        case 2:
            m = betMultiplier_2;
            break;
        case 3:
            m = betMultiplier_3;
            break;
        default:
            m = betMultiplier_4;
            break;
    }
    // A multiplier set to zero or below must not cancel the bet or turn it negative.
    return m <= 1 ? 1 : m;
}

std::vector<SceneButton*> HoldFeature::Pressed() const {
    std::vector<SceneButton*> out;
    for (const auto& w : pressed_)
        if (SceneButton* b = w.get()) out.push_back(b);
    return out;
}

void HoldFeature::Start() {
    if (!controls) controls = GetComponentInParent<SlotControls>();
    for (const auto& w : holdButtons) {
        SceneButton* b = w.get();
        if (!b) continue;
        Listen(b->clickEvent, [this, wb = Weak<SceneButton>(b)] {
            if (SceneButton* button = wb.get()) ClickEvenHandler(button);
        });
    }
    pressed_.clear();
    holdReels_.assign(holdButtons.size(), false);
    started_ = true;
    multiplier_ = GetMultiplier();
    ShowMultiplier();
}

void HoldFeature::Update() {
    const SlotControls* c = controls.get();
    const bool free = !c || !c->ReelsSpin();
    for (const auto& w : holdButtons)
        if (SceneButton* b = w.get()) b->interactable = free;
}

void HoldFeature::ShowMultiplier() {
    for (const auto& w : multiplierText)
        if (TextMesh* t = w.get()) t->text = std::to_string(multiplier_);
}

void HoldFeature::ClickEvenHandler(SceneButton* button) {
    if (!started_ || !button) return;
    auto held = std::find_if(pressed_.begin(), pressed_.end(),
                             [button](const Weak<SceneButton>& w) { return w.get() == button; });
    if (button->Pressed()) {
        if (held == pressed_.end()) {
            // Makes room by dropping the oldest hold. With maxHold 2 and A, B held, pressing C
            // releases A and leaves B, C. With maxHold 0 the list stays empty and the button is
            // let go below.
            if (static_cast<int>(pressed_.size()) >= std::max(maxHold, 0) && !pressed_.empty()) {
                if (SceneButton* oldest = pressed_.front().get()) oldest->Release();
                pressed_.erase(pressed_.begin());
            }
            if (maxHold > 0)
                pressed_.emplace_back(button);
            else
                button->Release();
        }
    } else if (held != pressed_.end()) {
        pressed_.erase(held);
    }
    multiplier_ = GetMultiplier();
    ShowMultiplier();
    ChangeBetMultiplierEvent(multiplier_);
    // Read from the buttons themselves, so a hold dropped above also clears its reel's flag.
    for (std::size_t i = 0; i < holdButtons.size() && i < holdReels_.size(); ++i) {
        const SceneButton* b = holdButtons[i].get();
        holdReels_[i] = b && b->Pressed();
    }
}

void HoldFeature::Toggle(int reel) {
    if (reel < 0 || reel >= Length()) return;
    SceneButton* b = holdButtons[static_cast<std::size_t>(reel)].get();
    if (!b || !b->interactable) return;
    if (b->Pressed())
        b->Release();
    else
        b->SetPressed();
    // The handler reads Pressed(), so the button's state has to change before this call.
    ClickEvenHandler(b);
}

}  // namespace Norq
