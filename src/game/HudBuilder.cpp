/*
 * Builds the coin counter and the level display out of pictures and texts. Each function creates
 * its pieces under the given parent, then adds a controller to that parent and hands it the text
 * or bar it has to drive. The returned structs only point at the pieces, for callers that want to
 * adjust them.
 */
#include "game/HudBuilder.h"

#include <algorithm>

#include "game/LevelTemplates.h"
#include "game/MachineSceneLayout.h"
#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "spin/BalanceGUIController.h"
#include "spin/LevelGUIController.h"
#include "ui/ProgressSlider.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
}

HudBuilder::Balance HudBuilder::BalanceCounter(GameObject* parent, Vector2 anchor, Vector2 coinPosition,
                                               float stripWidth) {
    // The strip starts under the coin's middle, so the coin sits on its rounded left end.
    const float stripX = coinPosition.x + stripWidth * 0.5f - 3;
    // With the coin at x 100 and a width of 200, stripX is 197, so the strip begins at 97, just
    // left of the coin's middle.
    UIImage* strip = UiBuilder::Image(parent, "balance back", UiBuilder::Art("bar_track", 400, 48), anchor,
                                      {stripX, coinPosition.y}, {stripWidth, 46});
    strip->type = UIImage::Type::Sliced;
    // Borders of 22 at top and bottom fit into the height of 46, so the round ends keep their
    // shape while the middle stretches.
    strip->sliceBorder = {22, 22, 22, 22};
    UIImage* coin =
        UiBuilder::Image(parent, "coin", UiBuilder::Art("coin", 58, 58), anchor, coinPosition, {58, 58});
    coin->preserveAspect = true;
    // Whatever the strip's width, this box starts 42 right of the coin's middle, clear of the
    // coin's half width of 29, and ends 5 before the strip does.
    UIText* text = UiBuilder::Text(parent, "balance", "0", 32, anchor, {stripX + 20, coinPosition.y},
                                   {stripWidth - 50, 42}, TextAnchor::MiddleLeft, UiBuilder::kGold);
    text->fontStyle = FontStyle::Bold;
    // A long balance shrinks on its one line; broken over two it would read as two numbers.
    text->wrap = false;
    text->minFontSize = 8;
    auto* controller = parent->AddComponent<BalanceGUIController>();
    controller->balanceAmountText = text;
    return Balance{controller, text};
}

HudBuilder::Level HudBuilder::LevelDisplay(GameObject* parent, Vector2 anchor, const LevelText& label,
                                           Vector2 barPosition, Vector2 barSize) {
    UIText* text = UiBuilder::Text(parent, "level", "LEVEL 1", label.fontSize, anchor, label.position,
                                   label.box, label.alignment, Color::white());
    text->fontStyle = FontStyle::Bold;
    UIImage* track = UiBuilder::Image(parent, "level bar", UiBuilder::Art("bar_track", 400, 48), anchor,
                                      barPosition, barSize);
    track->type = UIImage::Type::Sliced;
    track->sliceBorder = {15, 15, 15, 15};
    // A child of the track, 14 narrower and 12 lower, which leaves a rim of 7 at the sides and 6
    // above and below.
    UIImage* fill = UiBuilder::Image(track->gameObject(), "fill", UiBuilder::Art("bar_fill", 400, 32),
                                     kCenter, {0, 0}, {barSize.x - 14, barSize.y - 12});
    fill->type = UIImage::Type::Filled;
    fill->fillMethod = UIImage::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* slider = track->gameObject()->AddComponent<ProgressSlider>();
    slider->left = fill;
    slider->leftSize = 1;  // one picture: the whole bar is the left part
    auto* controller = parent->AddComponent<LevelGUIController>();
    controller->LevelNumberText = text;
    controller->progressSlider = slider;
    controller->levelNumberPrefix = "LEVEL ";
    controller->LevelUpCongratulationPrefab = MachineSceneLayout::LevelUpBox();
    // A tap anywhere on the number or the bar opens the level window.
    const float left = std::min(label.position.x - label.box.x / 2, barPosition.x - barSize.x / 2);
    const float right = std::max(label.position.x + label.box.x / 2, barPosition.x + barSize.x / 2);
    const float bottom = std::min(label.position.y - label.box.y / 2, barPosition.y - barSize.y / 2);
    const float top = std::max(label.position.y + label.box.y / 2, barPosition.y + barSize.y / 2);
    LevelTemplates::LevelWindowButton(parent, anchor, {(left + right) / 2, (bottom + top) / 2},
                                      {right - left, top - bottom});
    return Level{controller, text, slider};
}

}  // namespace Norq
