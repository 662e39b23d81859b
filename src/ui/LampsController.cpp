/*
 * Makes a lit twin under each lamp picture and runs one flashing routine over the twins. Start
 * builds their list and starts FlashingC, which reads lampFlash at the top of each pass and lights
 * lamps through EnableLamp or SwitchAll. Both keep enabledCount_ up to date, and the Random mode
 * relies on it to limit how many lamps it lights. Setting cancel ends the routine after its
 * current step, while fades already running finish by themselves.
 */
#include "ui/LampsController.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "ui/EffectRandom.h"
#include "util/SimpleTween.h"

namespace Norq {

void LampsController::Start() {
    lampsOn_.clear();
    std::vector<GameObject*> lamps;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) lamps.push_back(gameObject()->GetChild(i));
    for (GameObject* lamp : lamps) {
        GameObject* lit = GameObject::Create(lamp->name + "On", lamp);
        if (auto* s = lamp->GetComponent<SpriteRenderer>()) {
            auto* r = lit->AddComponent<SpriteRenderer>();
            r->sprite = lampOn ? lampOn : s->sprite;
            r->sortingLayerID = s->sortingLayerID;
            r->sortingOrder = s->sortingOrder + 1;
        } else if (auto* img = lamp->GetComponent<UIImage>()) {
            lit->AddComponent<UIRect>()->Fill();
            auto* r = lit->AddComponent<UIImage>();
            r->sprite = lampOn ? lampOn : img->sprite;
            r->raycastTarget = false;
            r->preserveAspect = img->preserveAspect;
        } else {
            // A child without a picture gets no entry, so lamp numbers count pictures only and may
            // differ from child indexes.
            Destroy(lit);
            continue;
        }
        lit->SetActive(false);
        lampsOn_.emplace_back(lit);
    }
    enabledCount_ = 0;
    StartCoroutine(FlashingC());
}

bool LampsController::LampIsOn(int i) const {
    if (i < 0 || i >= LampsCount()) return false;
    const GameObject* lit = lampsOn_[static_cast<std::size_t>(i)].get();
    return lit && lit->activeSelf();
}

void LampsController::SetAlpha(GameObject* lit, float alpha) {
    if (auto* r = lit->GetComponent<SpriteRenderer>()) r->color.a = alpha;
    if (auto* r = lit->GetComponent<UIImage>()) r->color.a = alpha;
}

void LampsController::EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack) {
    GameObject* lit = i >= 0 && i < LampsCount() ? lampsOn_[static_cast<std::size_t>(i)].get() : nullptr;
    if (!lit || lit->activeSelf()) {
        if (completeCallBack) completeCallBack();
        return;
    }
    lit->SetActive(true);
    ++enabledCount_;
    SetAlpha(lit, 0);
    const Weak<GameObject> weak(lit);
    const Weak<LampsController> self(this);
    // v runs from 0 to 1 over 1.2 times lightDuration, and alpha is ten times the distance to the
    // nearer end, capped at 1: v = 0.05 gives 0.5, v = 0.1 to 0.9 gives 1, v = 0.95 gives 0.5
    // again.
    SimpleTween::Value(lit, 0.0f, 1.0f, 1.2f * lightDuration)
        ->SetOnUpdate([this, self, weak](float v) {
            if (GameObject* g = weak.get(); g && self)
                SetAlpha(g, std::clamp(std::min(v, 1 - v) * 10, 0.0f, 1.0f));
        })
        ->AddCompleteCallBack([self, weak, completeCallBack] {
            // SwitchAll may have put the lamp out already; the activeSelf test then keeps the
            // count from dropping twice.
            if (GameObject* g = weak.get(); g && self && g->activeSelf()) {
                g->SetActive(false);
                self->enabledCount_ = std::max(0, self->enabledCount_ - 1);
            }
            if (completeCallBack) completeCallBack();
        });
}

void LampsController::SwitchAll(bool on) {
    for (const Weak<GameObject>& w : lampsOn_)
        if (GameObject* g = w.get()) {
            // A fade still running would go on writing alpha and later switch the lamp off, so it
            // is stopped first.
            SimpleTween::Cancel(g, false);
            g->SetActive(on);
            SetAlpha(g, 1);
        }
    enabledCount_ = on ? LampsCount() : 0;
}

Routine LampsController::FlashingC() {
    EffectRandom& rnd = EffectRandom::Current();
    while (!cancel) {
        const LampsFlash mode = lampFlash;
        // first_ forces the reset on the first pass, when lampFlashOld_ may already equal the
        // mode.
        const bool entering = first_ || mode != lampFlashOld_;
        if (entering) {
            SwitchAll(false);
            lampFlashOld_ = mode;
            first_ = false;
            co_await WaitForSeconds{0.02};
        }
        const int n = LampsCount();
        switch (mode) {
            // The count is tested before lighting, so this mode stops at five lit lamps; picking
            // one that is already lit changes nothing.
            case LampsFlash::Random:
                // Every lamp may light, the last one too.
                if (n > 0 && enabledCount_ <= 4)
                    EnableLamp(rnd.Range(0, n), static_cast<float>(rnd.Range(1, 4)), nullptr);
                co_await WaitForSeconds{0.05};
                break;
            case LampsFlash::All:
                for (int i = 0; i < n; ++i) EnableLamp(i, 1, nullptr);
                // Each lamp burns for 1.2 s, so the 1.5 s wait leaves a short dark gap before the
                // next flash.
                co_await WaitForSeconds{1.5};
                break;
            case LampsFlash::Sequence:
                for (int i = 0; i < n && lampFlash == mode && !cancel; ++i) {
                    // A lamp burns for 0.36 s and the next starts 0.05 s later, so about seven
                    // overlap as a running light.
                    EnableLamp(i, 0.3f, nullptr);
                    co_await WaitForSeconds{0.05};
                }
                co_await WaitForSeconds{0.05};
                break;
            case LampsFlash::NoneEnabled:
                if (entering) SwitchAll(true);
                co_await WaitForSeconds{0.05};
                break;
            case LampsFlash::NoneDisabled:
                SwitchAll(false);
                co_await WaitForSeconds{0.05};
                break;
        }
    }
}

}  // namespace Norq
