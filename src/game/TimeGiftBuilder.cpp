#include "game/TimeGiftBuilder.h"

#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "rewards/TimeGiftController.h"
#include "rewards/TimeGiftGUIController.h"
#include "ui/GUIFlyer.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
}

TimeGiftBuilder::Gift TimeGiftBuilder::Build(GameObject* header) {
    GameObject* area = UiBuilder::Rect(header, "time gift", kCenter, kPosition, kSize);
    auto* controller = area->AddComponent<TimeGiftController>();
    controller->giftTime = kGiftMinutes;
    // The countdown runs on while the game is closed or a machine is open: the lobby is built anew on
    // every visit, and a countdown that started over each time would never reach its gift.
    controller->countGlobalTime = true;
    controller->minCoins = kMinCoins;
    controller->maxCoins = kMaxCoins;
    controller->OnValidate();
    auto* display = area->AddComponent<TimeGiftGUIController>();

    GameObject* group = UiBuilder::Rect(area, "countdown", kCenter, {0, 0}, kSize);
    UIImage* small =
        UiBuilder::Image(group, "gift", UiBuilder::Art("gift", 64, 64), kCenter, {0, 22}, {60, 60});
    small->preserveAspect = true;
    small->raycastTarget = false;
    small->color = {0.75f, 0.75f, 0.8f, 1};
    UIImage* strip =
        UiBuilder::Image(group, "strip", UiBuilder::Art("bar_track", 400, 48), kCenter, {0, -31}, {104, 38});
    strip->type = UIImage::Type::Sliced;
    strip->sliceBorder = {18, 18, 18, 18};
    strip->raycastTarget = false;
    UIText* countdown = UiBuilder::Text(group, "time", "20:00", 24, kCenter, {0, -31}, {92, 32},
                                        TextAnchor::MiddleCenter, Color::white());
    countdown->fontStyle = FontStyle::Bold;
    countdown->wrap = false;

    UIButton* button =
        UiBuilder::IconButton(area, "gift", UiBuilder::Art("gift", 128, 128), kCenter, {0, 12}, {88, 88});
    UIText* label = UiBuilder::Text(area, "collect", "COLLECT", 20, kCenter, {0, -44}, {110, 28},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
    label->fontStyle = FontStyle::Bold;
    label->wrap = false;
    // The label belongs to the button: it shows and goes with it.
    label->gameObject()->SetParent(button->gameObject(), true);
    button->onClick.AddPermanent([d = Weak<TimeGiftGUIController>(display)] {
        if (d) d->ApplyReward();
    });
    // Hidden until the display knows whether a gift is ready.
    button->gameObject()->SetActive(false);

    // The flyer's model: never shown itself, copied for each gift taken.
    GameObject* model = UiBuilder::Rect(area, "gift amount", kCenter, {0, -16}, {220, 48});
    auto* flyer = model->AddComponent<GUIFlyer>();
    UIText* amount = model->AddComponent<UIText>();
    amount->fontSize = 34;
    amount->fontStyle = FontStyle::Bold;
    amount->color = UiBuilder::kGold;
    amount->outlineColor = UiBuilder::kOutline;
    amount->outlineWidth = 3;
    amount->alignment = TextAnchor::MiddleCenter;
    flyer->text = amount;
    flyer->distance = 80;
    flyer->flyTime = 1.5f;
    model->SetActive(false);

    display->giftButton = button;
    display->timerGroup = group;
    display->timerText = countdown;
    display->guiFlyerPrefab = flyer;
    return Gift{controller, display, button, countdown};
}

}  // namespace Norq
