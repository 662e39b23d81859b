/*
 * Builds the objects for the game's achievements: the long-lived counters with their controller,
 * the window that lists them, and the flag for a button. MakeAchievements creates the counters,
 * and each of them carries a Line template made from its own title and goal, so the text of a row
 * is fixed there. The window itself builds only an empty grid and hands it to AchievementsPU as
 * the parent for the lines. Rows and window both take their size from LineSizeFor, which keeps the
 * grid's cells and the rows inside them equal on any screen. Callbacks hold weak handles, so they
 * do nothing once their object is gone.
 */
#include "game/AchievementTemplates.h"

#include <algorithm>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "game/WindowFit.h"
#include "platform/UIRect.h"
#include "rewards/AchievementsController.h"
#include "rewards/AchievementsGUIController.h"
#include "rewards/AchievementsLine.h"
#include "rewards/AchievementsPU.h"
#include "rewards/DaysRowAchievement.h"
#include "rewards/SpinsCountAchievement.h"
#include "rewards/WinCoinsAmountAchievement.h"
#include "rewards/WinCountAchievement.h"
#include "ui/DontDestroyObj.h"
#include "ui/UIGridLayout.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kLineSize{820, 96};
constexpr Vector2 kPanel{900, 640};
// Four lines of 96 with three gaps of 10 take 414, which fits the 430 the window gives its list.
constexpr float kLineGap = 10;
// On a screen too narrow for the line the count goes over the reward, in a taller line.
constexpr float kCompactLineHeight = 132;

// The width is what the panel leaves inside its padding, at most 820. Any width below 820 also
// switches the height from 96 to 132, and the row's layout makes the same comparison to choose its
// compact form, so the two tests must stay alike.
Vector2 LineSizeFor(const Screen::Size& screen) {
    const float width = std::min(kLineSize.x, WindowFit::PanelWidth(screen, kPanel.x) - 2 * WindowFit::kPadding);
    return {width, width < kLineSize.x ? kCompactLineHeight : kLineSize.y};
}

// A missing child is skipped, but one that is found must have a UIRect.
void SetPlace(GameObject* g, Vector2 position) {
    if (g) g->GetComponent<UIRect>()->SetAnchoredPosition(position);
}

// A must have targetCount, achReward, achievementsLinePrefab and OnValidate. The fields are filled
// before OnValidate is called, so that it works on the final values and not on the defaults.
template <class A>
A* AddAchievement(GameObject* parent, const std::string& name, int target, int reward,
                  const std::string& title, const std::string& goal) {
    auto* a = GameObject::Create(name, parent)->AddComponent<A>();
    a->targetCount = target;
    a->achReward = reward;
    a->achievementsLinePrefab = AchievementTemplates::Line(title, goal);
    a->OnValidate();
    return a;
}

}  // namespace

// The object is created without a parent and gets DontDestroyObj, so it does not belong to one
// scene's hierarchy. A fifth achievement here also needs more room in AchievementsWindow, whose
// heights are worked out for four lines.
GameObject* AchievementTemplates::MakeAchievements() {
    GameObject* g = GameObject::Create("Achievements");
    g->AddComponent<DontDestroyObj>();
    auto* controller = g->AddComponent<AchievementsController>();
    controller->achievements = {
        AddAchievement<SpinsCountAchievement>(g, "spins", 100, 2000, "Spinner", "Play 100 spins"),
        AddAchievement<WinCountAchievement>(g, "wins", 25, 1500, "Lucky streak", "Win 25 spins"),
        AddAchievement<WinCoinsAmountAchievement>(g, "coins", 10000, 2500, "Treasure hunter",
                                                  "Win 10,000 coins"),
        AddAchievement<DaysRowAchievement>(g, "days", 7, 5000, "Regular", "Play 7 days in a row"),
    };
    return g;
}

// The texts are captured by value because the template builds its rows later, when the caller's
// strings may be gone. The row is built at full width first, then its layout callback moves the
// parts by their child names; a part renamed here must be renamed there too.
Template AchievementTemplates::Line(const std::string& title, const std::string& goal) {
    return Template("AchievementLine", [title, goal](GameObject& root) {
        root.AddComponent<UIRect>()->SetSize(kLineSize);
        auto* line = root.AddComponent<AchievementsLine>();
        UIImage* back =
            UiBuilder::Image(&root, "back", UiBuilder::Art("bar_track", 400, 48), kCenter, {0, 0}, kLineSize);
        back->type = UIImage::Type::Sliced;
        // Borders of 22 on art 48 high leave a strip of 4 in the middle to stretch, so the rounded
        // ends keep their shape when the row grows to 132.
        back->sliceBorder = {22, 22, 22, 22};
        back->raycastTarget = false;
        UiBuilder::Image(&root, "trophy", UiBuilder::Art("trophy", 128, 128), kCenter, {-358, 0}, {72, 72})
            ->preserveAspect = true;
        UIText* name = UiBuilder::Text(&root, "title", title, 28, kCenter, {-160, 18}, {320, 36},
                                       TextAnchor::MiddleLeft, UiBuilder::kGold);
        name->fontStyle = FontStyle::Bold;
        UiBuilder::Text(&root, "goal", goal, 22, kCenter, {-160, -18}, {320, 30}, TextAnchor::MiddleLeft);
        UIText* count = UiBuilder::Text(&root, "count", "", 28, kCenter, {90, 0}, {160, 40});
        count->fontStyle = FontStyle::Bold;
        // The count and the reward amount start empty; the line component receives both texts to
        // fill in.
        line->countText = count;

        GameObject* group = UiBuilder::Rect(&root, "reward", kCenter, {300, 0}, {200, 60});
        UiBuilder::Image(group, "coin", UiBuilder::Art("coin", 64, 64), kCenter, {-62, 0}, {44, 44})
            ->preserveAspect = true;
        UIText* reward = UiBuilder::Text(group, "amount", "", 28, kCenter, {26, 0}, {130, 40},
                                         TextAnchor::MiddleLeft, UiBuilder::kGold);
        reward->fontStyle = FontStyle::Bold;
        line->rewardGroup = group;
        line->rewardCountText = reward;

        UIButton* get = UiBuilder::Button(&root, "get", "green", "GET", kCenter, {300, 0}, {170, 66});
        const Weak<AchievementsLine> self(line);
        // The button's handler holds the line weakly, so a click that comes after the line is
        // destroyed does nothing.
        get->onClick.AddPermanent([self] {
            if (self) self->GetButton_Click();
        });
        line->getButton = get;
        // The button sits at the same place as the reward group, so it starts inactive to leave
        // the reward visible.
        get->gameObject()->SetActive(false);

        // The trophy and the texts keep to the left edge and the reward to the right one.
        auto* layout = root.AddComponent<ScreenLayout>();
        // Positions count from the row's middle, so the edges are at plus and minus half the
        // width. At the full 820 the left edge is -410, which puts the trophy at -358, the title
        // at -160 and the right column at 300, the same places the row was built with.
        layout->arrange = [self = Weak<GameObject>(&root)](const Screen::Size& screen) {
            GameObject* r = self.get();
            if (!r) return;
            const Vector2 size = LineSizeFor(screen);
            const bool compact = size.x < kLineSize.x;
            r->GetComponent<UIRect>()->SetSize(size);
            r->FindChild("back")->GetComponent<UIRect>()->SetSize(size);
            const float left = -size.x * 0.5f, right = size.x * 0.5f;
            SetPlace(r->FindChild("trophy"), {left + 52, 0});
            SetPlace(r->FindChild("title"), {left + 250, 18});
            SetPlace(r->FindChild("goal"), {left + 250, -18});
            // The column's centre is 110 inside the right edge, so the compact count, 220 wide,
            // ends exactly at that edge.
            const float column = right - 110;
            // In the compact row the count, 40 high at 32, reaches down to 12, while the button,
            // 66 high at -22, reaches up to 11, so the two stay just apart.
            SetPlace(r->FindChild("count"), compact ? Vector2{column, 32} : Vector2{90, 0});
            SetPlace(r->FindChild("reward"), {column, compact ? -22.0f : 0.0f});
            SetPlace(r->FindChild("get"), {column, compact ? -22.0f : 0.0f});
            if (GameObject* count = r->FindChild("count"))
                count->GetComponent<UIRect>()->sizeDelta.x = compact ? 220 : 160;
        };
    });
}

Template AchievementTemplates::AchievementsWindow() {
    return Template(kAchievements, [](GameObject& root) {
        auto* window = root.AddComponent<AchievementsPU>();
        DialogKit::Dialog d = DialogKit::Make(root, kPanel, "ACHIEVEMENTS");
        GameObject* lines = UiBuilder::Rect(d.panel, "lines", kCenter, {0, 12}, {kLineSize.x, 430});
        auto* grid = lines->AddComponent<UIGridLayout>();
        grid->columns = 1;
        grid->cellSize = kLineSize;
        grid->spacing = {0, kLineGap};
        // Cells, list and panel grow by the same amount, or the taller rows would run out of the
        // panel. With compact rows the extra is 4 * (132 - 96) = 144, which makes the list 574 and
        // the panel 784 high.
        d.fit->reflow = [g = Weak<UIGridLayout>(grid), panel = Weak<GameObject>(d.panel)](
                            const Screen::Size& screen, float) {
            const Vector2 line = LineSizeFor(screen);
            // Room for the four lines the game has.
            const float extra = 4 * (line.y - kLineSize.y);
            if (g) {
                g->cellSize = line;
                g->gameObject()->GetComponent<UIRect>()->SetSize({line.x, 430 + extra});
            }
            if (panel) panel->GetComponent<UIRect>()->sizeDelta.y = kPanel.y + extra;
        };
        window->LinesParent = lines;
        DialogKit::CloseButton(d.panel, window, "CLOSE");
    });
}

// The flag hangs on the button's top right corner, pulled inwards by 0.3 of its size, 10.2 for the
// default 34. It ignores raycasts so that a tap on it still reaches the button. The controller is
// put on the button and not on the flag, and gets the image to work with.
AchievementsGUIController* AchievementTemplates::MenuFlag(GameObject* button, float size) {
    UIImage* flag = UiBuilder::Image(button, "reward flag", UiBuilder::Art("badge", 64, 64), {1, 1},
                                     {-size * 0.3f, -size * 0.3f}, {size, size});
    flag->raycastTarget = false;
    flag->preserveAspect = true;
    auto* gui = button->AddComponent<AchievementsGUIController>();
    gui->actionFlagImage = flag;
    return gui;
}

}  // namespace Norq
