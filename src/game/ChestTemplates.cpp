/*
 * Builds the chest mini-game's window and the small component that brings a waiting game back. The
 * window is laid out once at full size with the chests in one row; the dialog's reflow callback
 * then regroups them for the width it is given. The chests share a single coin fountain and a
 * single touch blocker, both handed to ChestMiniGamePU, while each ChestBehavior gets its own
 * light, picture and prize text. Children are created from back to front, so their order decides
 * what covers what.
 */
#include "game/ChestTemplates.h"

#include <algorithm>
#include <string>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "game/WindowFit.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "ui/CoinProcAnim.h"
#include "ui/GuiController.h"
#include "ui/WinCelebration.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kPanel{1040, 520};
constexpr float kChestSize = 190;
// The pitch between chest centres on a wide screen, which leaves 50 between two chests of 190.
constexpr float kChestGap = 240;

// A component of its own, because the wait has to run as a coroutine over several frames.
class ChestGameResume : public Component {
public:
    void Start() override { StartCoroutine(ResumeC()); }

private:
    // The popup needs the GUI controller, and the wait also covers the player, so neither has to
    // exist before this object starts. The waiting game is looked for only once, after both are
    // there. The window is reopened without a range, so it is set up with the default limits.
    Routine ResumeC() {
        while (!GuiController::Instance() || !SlotPlayer::Instance()) co_await WaitForEndOfFrame{};
        if (ChestMiniGamePU::HasWaitingGame())
            GuiController::Instance()->ShowPopUp(ChestTemplates::ChestMiniGame());
    }
};
}  // namespace

void ChestTemplates::ResumeWaitingGame(GameObject* parent) {
    if (parent) parent->AddComponent<ChestGameResume>();
}

// The range callback is kept in the template and called each time a window is built, so it can
// give different limits for each opening. It gets the window's own fields by reference, already
// holding the defaults, and may change one and leave the other.
Template ChestTemplates::ChestMiniGame(PrizeRange range) {
    return Template(kChestMiniGame, [range](GameObject& root) {
        auto* window = root.AddComponent<ChestMiniGamePU>();
        window->minCoinsInChest = kMinCoins;
        window->maxCoinsInChest = kMaxCoins;
        if (range) range(window->minCoinsInChest, window->maxCoinsInChest);
        DialogKit::Dialog d = DialogKit::Make(root, kPanel, "PICK A CHEST");
        GameObject* panel = d.panel;
        UiBuilder::Text(panel, "hint", "One of them is yours: tap it to open", 26, {0.5f, 1}, {0, -100},
                        {800, 36}, TextAnchor::MiddleCenter, Color::white());

        const SpritePtr closed = UiBuilder::Art("chest_closed", 256, 256);
        const SpritePtr open = UiBuilder::Art("chest_open", 256, 256);
        const SpritePtr glow = UiBuilder::Art("chest_glow", 256, 256);
        for (int k = 0; k < kChests; ++k) {
            // Centres the row on the panel: four chests at a pitch of 240 stand at -360, -120, 120
            // and 360.
            const float x = (static_cast<float>(k) - (kChests - 1) * 0.5f) * kChestGap;
            // The glow goes first, so that it shines from behind the chest; the prize over it all.
            GameObject* place =
                UiBuilder::Rect(panel, "place " + std::to_string(k + 1), kCenter, {x, -10}, {kChestGap, 300});
            UIImage* light = UiBuilder::Image(place, "glow", glow, kCenter, {0, 10}, {280, 280});
            light->raycastTarget = false;
            light->gameObject()->SetActive(false);
            UIImage* picture =
                UiBuilder::Image(place, "chest", closed, kCenter, {0, 10}, {kChestSize, kChestSize});
            picture->preserveAspect = true;
            // The button and the chest's behaviour sit on the picture's object, so the tap area is
            // the chest itself and not the wider place around it.
            picture->gameObject()->AddComponent<UIButton>();
            auto* chest = picture->gameObject()->AddComponent<ChestBehavior>();
            chest->chestLight = light;
            chest->openedChest = open;
            chest->move = true;
            chest->coinsFountainPosition = picture->gameObject();
            UIText* amount = DialogKit::Bold(place, "coins", "", 40, kCenter, {0, -112}, {kChestGap, 52},
                                             UiBuilder::kGold);
            amount->outlineWidth = 3;
            amount->gameObject()->SetActive(false);
            chest->coinsText = amount;
        }

        // A narrow screen brings the chests closer, never closer than their own width, and puts
        // them in two rows (or more) when one row would still be too wide.
        d.fit->reflow = [panel = Weak<GameObject>(panel)](const Screen::Size&, float width) {
            if (!panel) return;
            const float room = width - 2 * WindowFit::kPadding;
            // Each chest counts as 206 wide, its 190 plus 16 of space. A room of 824 therefore
            // still holds four in a row, and the clamp keeps at least one per row on the narrowest
            // screen, which also avoids dividing by zero below.
            const int fit = std::clamp(static_cast<int>(room / (kChestSize + 16)), 1, kChests);
            const int rows = (kChests + fit - 1) / fit;
            // Both divisions round up. Sharing the chests out again over the rows keeps them even:
            // in a room of 700 three would fit, which gives two rows, and then two chests in each
            // instead of three and one.
            const int perRow = (kChests + rows - 1) / rows;
            const float gap = std::min(kChestGap, room / static_cast<float>(perRow));
            constexpr float kRowPitch = 300;
            for (int k = 0; k < kChests; ++k) {
                GameObject* place = panel->FindChild("place " + std::to_string(k + 1));
                if (!place) continue;
                // The last row may hold fewer chests when they do not divide evenly, and it is
                // centred by its own count.
                const int r = k / perRow, inRow = std::min(perRow, kChests - r * perRow);
                const float x = (static_cast<float>(k % perRow) - (inRow - 1) * 0.5f) * gap;
                // Rows spread evenly round -10, the height of the single row: two rows stand at
                // 140 and -160, and the panel grows from 520 to 820 to hold them.
                const float y = -10 + ((rows - 1) * 0.5f - static_cast<float>(r)) * kRowPitch;
                place->GetComponent<UIRect>()->SetAnchoredPosition({x, y});
                place->GetComponent<UIRect>()->sizeDelta.x = gap;
                // The prize text is as wide as the pitch, so that neighbouring prizes do not run
                // into each other.
                if (GameObject* coins = place->FindChild("coins")) coins->GetComponent<UIRect>()->sizeDelta.x = gap;
            }
            panel->GetComponent<UIRect>()->sizeDelta.y = kPanel.y + static_cast<float>(rows - 1) * kRowPitch;
        };

        // One fountain for all chests, moved to the chest that opens.
        GameObject* f = UiBuilder::Rect(panel, "fountain", kCenter, {0, 0}, {10, 10});
        auto* fountain = f->AddComponent<CoinProcAnim>();
        fountain->coinPrefab = {WinCelebration::CoinTemplate(40), WinCelebration::CoinTemplate(30)};
        fountain->coinsCount = 18;
        fountain->maxDelay = 0.3f;
        fountain->gravity = 1800;
        fountain->lifeTime = 1.4f;
        fountain->radius = 30;
        fountain->V01 = {-380, 700, 0};
        fountain->V02 = {380, 1150, 0};
        window->coinsFountain = fountain;

        // Over everything in the window: taps go nowhere while it is on.
        UIImage* blocker = UiBuilder::Shade(&root, "touch blocker", Color{0, 0, 0, 0});
        blocker->raycastTarget = true;
        window->touchBlocker = blocker->gameObject();
    });
}

}  // namespace Norq
