/*
 * Makes the level window and the invisible button that opens it. LevelWindow returns a template
 * whose function builds the dialog on a given root and hands the level text, the bar's fill and
 * the number to the LevelXP_PU component. The button asks for a fresh template at each tap that
 * gets past its check for an open window.
 */
#include "game/LevelTemplates.h"

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "rewards/LevelXP_PU.h"
#include "spin/BalanceGUIController.h"
#include "ui/IWindowManager.h"
#include "ui/ShowGuiPopUp.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kPanel{640, 440};
}  // namespace

Template LevelTemplates::LevelWindow() {
    return Template(kLevelWindow, [](GameObject& root) {
        auto* window = root.AddComponent<LevelXP_PU>();
        DialogKit::Dialog d = DialogKit::Make(root, kPanel, "");
        GameObject* panel = d.panel;
        window->levelText =
            DialogKit::Bold(panel, "level", "LEVEL", 52, {0.5f, 1}, {0, -62}, {560, 70}, UiBuilder::kGold);
        UiBuilder::Text(panel, "to next", "Progress to the next level", 26, kCenter, {0, 70}, {560, 36});

        UIImage* track = UiBuilder::Image(panel, "bar", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                          {-70, 14}, {380, 50});
        track->type = UIImage::Type::Sliced;
        track->sliceBorder = {22, 22, 22, 22};
        // Smaller than the track by 24 and 20, so a rim of 12 at the sides and 10 above and below
        // stays visible.
        UIImage* fill = UiBuilder::Image(track->gameObject(), "fill", UiBuilder::Art("bar_fill", 400, 32),
                                         kCenter, {0, 0}, {356, 30});
        fill->type = UIImage::Type::Filled;
        fill->fillMethod = UIImage::FillMethod::Horizontal;
        fill->fillAmount = 0;
        window->progressFill = fill;
        window->XPValue =
            DialogKit::Bold(panel, "xp", "00.0", 40, kCenter, {200, 14}, {120, 52}, Color::white());
        // Number and percent sign are separate texts. Aligned right, the number ends at 260, just
        // before the sign's box begins at 262, so "5.0" and "75.0" both stay next to it.
        window->XPValue->alignment = TextAnchor::MiddleRight;
        UiBuilder::Text(panel, "percent", "%", 34, kCenter, {282, 14}, {40, 52}, TextAnchor::MiddleLeft);

        const SlotPlayer* player = SlotPlayer::Instance();
        // Without a player, or with level-up rewards switched off, the reward is 0 and the hint
        // leaves out the sentence about coins.
        const std::int64_t reward = player && player->UseLevelUpReward() ? player->LevelUpReward() : 0;
        const std::string hint = reward > 0 ? "Every spin fills the bar. Each new level pays " +
                                                  BalanceGUIController::FormatCoins(reward, "0,0") + " coins."
                                            : "Every spin fills the bar.";
        // The longer hint may need a second line, hence the wrapping and a box 64 high for a font
        // size of 24.
        UIText* t = UiBuilder::Text(panel, "hint", hint, 24, kCenter, {0, -58}, {560, 64},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
        t->wrap = true;
        DialogKit::CloseButton(panel, window, "CLOSE");
    });
}

UIButton* LevelTemplates::LevelWindowButton(GameObject* parent, Vector2 anchor, Vector2 position,
                                            Vector2 size) {
    GameObject* area = UiBuilder::Rect(parent, "level window button", anchor, position, size);
    // Seen through: the level display under it shows, the tap lands here.
    auto* image = area->AddComponent<UIImage>();
    image->color = Color{0, 0, 0, 0};
    auto* button = area->AddComponent<UIButton>();
    auto* opener = area->AddComponent<ShowGuiPopUp>();
    // The click handler holds the opener weakly, so a click after that component is gone opens
    // nothing. Without a window manager the check for an open window is skipped and the tap goes
    // on to the opener.
    button->onClick.AddPermanent([o = Weak<ShowGuiPopUp>(opener)] {
        // One level window at a time, however fast the taps come.
        if (IWindowManager* w = IWindowManager::Instance(); w && w->HasPopUpWindow(kLevelWindow)) return;
        if (o) o->ShowPopUp(LevelWindow());
    });
    return button;
}

}  // namespace Norq
