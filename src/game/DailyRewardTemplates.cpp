#include "game/DailyRewardTemplates.h"

#include <string>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardGUIController.h"
#include "rewards/DailyRewardLine.h"
#include "rewards/DailyRewardPU.h"
#include "ui/DontDestroyObj.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kPanel{1180, 520};
constexpr Vector2 kCard{150, 220};
constexpr float kCardGap = 14;

DailyRewardLine* MakeDay(GameObject* row, DailyRewardPU* window, int day, float x) {
    UIImage* card = UiBuilder::Image(row, "day " + std::to_string(day + 1),
                                     UiBuilder::Art("day_card", 150, 220), kCenter, {x, 0}, kCard);
    auto* line = card->gameObject()->AddComponent<DailyRewardLine>();
    const std::string label = "DAY " + std::to_string(day + 1);

    // Today's card: a brighter face with a glow, its own day label in gold.
    UIImage* current = UiBuilder::Image(
        card->gameObject(), "today", UiBuilder::Art("day_card_today", 170, 240), kCenter, {0, 0}, {170, 240});
    current->raycastTarget = false;
    UIText* todayLabel = UiBuilder::Text(current->gameObject(), "day", label, 28, kCenter, {0, 86}, {136, 36},
                                         TextAnchor::MiddleCenter, UiBuilder::kGold);
    todayLabel->fontStyle = FontStyle::Bold;

    UIText* dayText = UiBuilder::Text(card->gameObject(), "day", label, 24, kCenter, {0, 84}, {130, 34});
    dayText->fontStyle = FontStyle::Bold;
    UIImage* coin = UiBuilder::Image(card->gameObject(), "coin", UiBuilder::Art("coin", 80, 80), kCenter,
                                     {0, 22}, {72, 72});
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    UIText* amount = UiBuilder::Text(card->gameObject(), "coins", "", 28, kCenter, {0, -36}, {136, 36},
                                     TextAnchor::MiddleCenter, UiBuilder::kGold);
    amount->fontStyle = FontStyle::Bold;
    amount->wrap = false;

    UIButton* get =
        UiBuilder::Button(card->gameObject(), "get", "green", "GET", kCenter, {0, -80}, {124, 50});
    get->onClick.AddPermanent([w = Weak<DailyRewardPU>(window)] {
        if (w) w->Apply_Click();
    });
    // Over the coin, last, so that it is drawn on top.
    UIImage* tick = UiBuilder::Image(card->gameObject(), "taken", UiBuilder::Art("tick", 96, 96), kCenter,
                                     {0, 22}, {84, 84});
    tick->preserveAspect = true;
    tick->raycastTarget = false;

    line->rewardReceivedImage = tick;
    line->currentRewardImage = current;
    line->dayText = dayText;
    line->getButton = get;
    line->amountText = amount;
    return line;
}

}  // namespace

Template DailyRewardTemplates::Window() {
    return Template(kDailyReward, [](GameObject& root) {
        auto* window = root.AddComponent<DailyRewardPU>();
        // No caption from the kit: this one is larger than the other reward windows'.
        GameObject* p = DialogKit::Make(root, kPanel, "").panel;
        DialogKit::Bold(p, "caption", "DAILY REWARD", 44, {0.5f, 1}, {0, -54}, {800, 60}, UiBuilder::kGold)
            ->outlineWidth = 3;
        UiBuilder::Text(p, "note", "Come back every day: the rewards grow!", 24, {0.5f, 1}, {0, -100},
                        {900, 32});

        GameObject* row = UiBuilder::Rect(p, "days", kCenter, {0, 8}, {kPanel.x - 40, 250});
        const int n = static_cast<int>(kDayCoins.size());
        for (int day = 0; day < n; ++day) {
            const float x = (static_cast<float>(day) - (n - 1) * 0.5f) * (kCard.x + kCardGap);
            window->dailyRewardLines.emplace_back(MakeDay(row, window, day, x));
        }

        UIButton* collect =
            UiBuilder::Button(p, "collect", "green", "COLLECT", {0.5f, 0}, {0, 66}, {300, 84});
        collect->onClick.AddPermanent([w = Weak<DailyRewardPU>(window)] {
            if (w) w->Apply_Click();
        });
    });
}

DailyRewardController* DailyRewardTemplates::AddToLobby() {
    // The controller lives for the whole run: its timer ticks in the machines too, so time spent
    // playing there never counts as an absence that breaks the row.
    DailyRewardController* controller = DailyRewardController::Instance();
    if (!controller) {
        GameObject* g = GameObject::Create("DailyReward");
        g->AddComponent<DontDestroyObj>();
        controller = g->AddComponent<DailyRewardController>();
        for (std::int64_t coins : kDayCoins) controller->rewards.push_back(GameReward{coins, {}});
        // A player expects the first day's reward on the first visit, not a day later.
        controller->startFromZeroDayReward = true;
        controller->OnValidate();
    }
    GameObject::Create("DailyRewardWindow")->AddComponent<DailyRewardGUIController>()->dailyRewardPUPrefab =
        Window();
    return controller;
}

}  // namespace Norq
