#include "game/DailyRewardTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "game/WindowFit.h"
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
// Rows of cards are this far apart when the week takes more than one (the glow of today's card
// reaches 10 past the card).
constexpr float kRowPitch = kCard.y + 34;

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
        DialogKit::Dialog d = DialogKit::Make(root, kPanel, "");
        GameObject* p = d.panel;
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

        // A screen narrower than the week breaks it into rows (four and three on a portrait phone or
        // tablet), the cards at their own size.
        std::vector<Weak<GameObject>> cards;
        for (auto& line : window->dailyRewardLines)
            if (line) cards.emplace_back(line->gameObject());
        d.fit->reflow = [cards, days = Weak<GameObject>(row), panel = Weak<GameObject>(p)](
                            const Screen::Size&, float width) {
            const int count = static_cast<int>(cards.size());
            const float pitch = kCard.x + kCardGap;
            const int fit = std::clamp(static_cast<int>((width - 2 * WindowFit::kPadding + kCardGap) / pitch), 1,
                                       std::max(1, count));
            // As even as the rows can be: four and three rather than five and two.
            const int rows = (count + fit - 1) / fit;
            const int perRow = (count + rows - 1) / rows;
            for (int i = 0; i < count; ++i) {
                GameObject* card = cards[i].get();
                if (!card) continue;
                const int r = i / perRow, inRow = std::min(perRow, count - r * perRow);
                const float x = (static_cast<float>(i % perRow) - (inRow - 1) * 0.5f) * pitch;
                const float y = ((rows - 1) * 0.5f - static_cast<float>(r)) * kRowPitch;
                card->GetComponent<UIRect>()->SetAnchoredPosition({x, y});
            }
            const float extra = static_cast<float>(rows - 1) * kRowPitch;
            if (days) days->GetComponent<UIRect>()->sizeDelta.y = 250 + extra;
            if (panel) panel->GetComponent<UIRect>()->sizeDelta.y = kPanel.y + extra;
        };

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
