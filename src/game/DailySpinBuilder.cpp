/*
 * Builds the lobby's daily turn control in two places: a panel with icon, caption and countdown in
 * the given header, and a separate canvas that holds the opener of the wheel. Build ties them
 * together through DailySpinController, which receives the opener, the countdown text and the
 * template of the dim window. A change of availability then drives the panel's pulse, words and
 * tint, while a click goes to OpenSpinGame. The callbacks hold weak handles and do nothing for an
 * object that is gone.
 */
#include "game/DailySpinBuilder.h"

#include "game/UiBuilder.h"
#include "game/WheelTemplates.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "rewards/DailySpinController.h"
#include "ui/PopUpsController.h"
#include "util/SimpleTween.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/WheelController.h"
#include <cmath>

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
// Over the window layer (100), so the wheel stands in front of its dim window.
constexpr int kWheelCanvasOrder = 150;

// Cancelling and resetting the scale first keeps repeated calls from stacking tweens, and makes
// switching off leave the panel at its plain size.
void Pulse(GameObject* g, bool on) {
    if (!g) return;
    SimpleTween::Cancel(g, false);
    g->transform.localScale = Vector3::one();
    if (!on) return;
    const Weak<GameObject> target(g);
    SimpleTween::Value(g, 0.0f, 2 * SimpleTween::PI, 1.1f)
        ->SetOnUpdate([target](float v) {
            if (GameObject* t = target.get()) {
                // The cosine makes the cycle seamless: the scale is 1 at v = 0, 1.06 at v = PI and
                // 1 again at 2 PI, where the next round begins.
                const float s = 1.0f + 0.06f * (1 - std::cos(v)) * 0.5f;
                t->transform.localScale = {s, s, 1};
            }
        })
        ->SetCycled();
}
}  // namespace

Template DailySpinBuilder::DimWindow(NorqFW::FortuneWheelInstantiator* opener) {
    const Weak<NorqFW::FortuneWheelInstantiator> fw(opener);
    return Template(kDimWindow, [fw](GameObject& root) {
        root.AddComponent<UIRect>()->Fill();
        auto* window = root.AddComponent<PopUpsController>();
        window->playOpen = false;
        window->playClose = false;
        UIImage* shade = UiBuilder::Shade(&root, "shade", {0.02f, 0.0f, 0.08f, 0.72f});
        // A tap beside the wheel leaves it, unless it is turning.
        auto* leave = shade->gameObject()->AddComponent<UIButton>();
        leave->pressedColor = Color::white();
        leave->onClick.AddPermanent([fw] {
            NorqFW::FortuneWheelInstantiator* f = fw.get();
            NorqFW::WheelController* wheel = f ? f->MiniGame() : nullptr;
            // The wheel is looked up at the moment of the tap, because the window is made from a
            // template that knows only the opener. With no opener, no wheel or a wheel still
            // turning, the tap does nothing.
            if (wheel && !wheel->Spinning()) f->Close(0, nullptr);
        });
    });
}

DailySpinParts DailySpinBuilder::Build(GameObject* header) {
    DailySpinParts parts;
    GameObject* canvas = GameObject::Create("Wheel canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = kWheelCanvasOrder;
    GameObject* holder = UiBuilder::FullRect(canvas, "FortuneWheel opener");
    auto* fw = holder->AddComponent<NorqFW::FortuneWheelInstantiator>();
    WheelTemplates::WheelOptions wheel;
    // The dimming comes from DimWindow's shade, so the wheel is made without one of its own.
    wheel.shade = false;
    fw->fortuneWheelPrefab = WheelTemplates::FortuneWheel(wheel);
    fw->autoClose = true;
    fw->autoCloseTime = 2.5f;

    // Measured from the header's middle, the panel runs from 160 to 310: 235 less and plus half of
    // its width of 150.
    UIImage* panel = UiBuilder::Panel(header, "daily spin", kCenter, {kCentreX, 0}, {kWidth, kHeight});
    UIButton* button = panel->gameObject()->AddComponent<UIButton>();
    UIImage* icon = UiBuilder::Image(panel->gameObject(), "icon", UiBuilder::Art("wheel_face", 512, 512),
                                     {0, 0.5f}, {34, 0}, {56, 56});
    icon->raycastTarget = false;
    // The texts fill what the icon leaves free: the icon ends at 34 + 28 = 62, and a box 86 wide
    // centred on 107 runs from 64 to 150, the panel's right edge.
    UIText* caption = UiBuilder::Text(panel->gameObject(), "caption", "DAILY SPIN", 16, {0, 0.5f}, {107, 17},
                                      {86, 26}, TextAnchor::MiddleCenter, UiBuilder::kGold);
    caption->fontStyle = FontStyle::Bold;
    caption->bestFit = true;
    caption->minFontSize = 10;
    UIText* countdown = UiBuilder::Text(panel->gameObject(), "countdown", "", 20, {0, 0.5f}, {107, -14},
                                        {86, 30}, TextAnchor::MiddleCenter, Color::white());
    countdown->bestFit = true;
    countdown->minFontSize = 10;
    countdown->fontStyle = FontStyle::Bold;
    countdown->outlineWidth = 2;

    auto* daily = panel->gameObject()->AddComponent<DailySpinController>();
    daily->hours = 24;
    daily->minutes = 0;
    daily->fwInstantiator = fw;
    daily->timerText = countdown;
    daily->screenPrefab = DimWindow(fw);

    const Weak<GameObject> panelHandle(panel->gameObject());
    const Weak<UIText> captionHandle(caption), countdownHandle(countdown);
    const Weak<UIImage> panelImage(panel);
    // The countdown is written here only when a turn becomes available. On the change back it is
    // left alone, since the controller holds the same text as its timerText.
    daily->ChangeAvailableEvent.AddPermanent([panelHandle, captionHandle, countdownHandle, panelImage](bool on) {
        Pulse(panelHandle.get(), on);
        if (UIText* c = captionHandle.get()) c->text = on ? "FREE SPIN!" : "DAILY SPIN";
        if (UIText* t = countdownHandle.get(); t && on) t->text = "TAP";
        if (UIImage* p = panelImage.get()) p->color = on ? Color{1, 0.95f, 0.7f, 1} : Color{0.75f, 0.72f, 0.85f, 1};
    });
    const Weak<DailySpinController> dailyHandle(daily);
    // The click is passed on in both states; nothing here looks at whether a turn is waiting.
    button->onClick.AddPermanent([dailyHandle] {
        if (dailyHandle) dailyHandle->OpenSpinGame();
    });

    // Plain pointers into the scene, valid only as long as the panel in the header exists.
    parts.controller = daily;
    parts.button = button;
    return parts;
}

}  // namespace Norq
