/*
 * Plays from the start scene into a machine, forces a winning spin and leaves with Escape while
 * the reels turn or the win is being shown. WinningStops asks the machine's own resolver for
 * paying reel positions, the test pins the reels to them, and the outcome of the spin then
 * supplies the bet and the win to expect. One engine serves both cases, so the second starts in
 * the lobby the first returned to, with the balance it left behind. The expected coins are
 * therefore counted from a balance read just before each spin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/SlotGroupBehavior.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LogCapture.h"
#include "ui/LobbyController.h"
#include "util/SettingsStoreExtension.h"

using namespace Norq;

namespace {

// Corners 0 and 2 are taken as the two ends of a diagonal, so their average is the centre even
// when the element is turned.
Vector2 CenterOf(const UIRect& rect) {
    Vector3 c[4];
    rect.GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

template <class T>
T* FindInScene(Engine& engine) {
    for (auto& r : engine.Roots())
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// Stops of the machine's reels that win coins on the lines the player has selected.
std::vector<int> WinningStops(SlotController& slot) {
    // The resolver has to be built before it is read, since the strips and the line count below
    // come from it.
    slot.BuildResolver();
    const SpinResolver& resolver = *slot.Resolver();
    std::vector<int> all(static_cast<std::size_t>(resolver.Math().LinesCount()));
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    // A fixed seed makes the search try the same sequence of stops on every run.
    std::mt19937 random(3);
    std::vector<int> stops(resolver.Math().strips.size());
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // An empty strip counts as length 1 here, which avoids a remainder by zero and gives that
        // reel stop 0.
        for (std::size_t i = 0; i < stops.size(); ++i)
            stops[i] =
                static_cast<int>(random() % std::max<std::size_t>(1, resolver.Math().strips[i].size()));
        if (resolver.Resolve(stops, all, 1).coins > 0) return stops;
    }
    // Nothing won in all the attempts; the caller checks for an empty result before it indexes the
    // stops by reel.
    return {};
}

}  // namespace

// The back key leaves the machine while its reels still turn or while its win show runs: the player is
// back in the lobby with the spin's win in the balance, on screen and in the store.
TEST(SpinSettlementTest, TheBackKeyDuringASpinOrItsShowReturnsToTheLobbyWithTheWinPaid) {
    Engine engine;
    Testing::LogCapture quiet;
    InputSystem input;
    input.Attach(engine);
    GameSceneOptions options;
    options.buildMachineScene = GameApp::DefaultMachineScene();
    GameScenes::Register(engine, options);
    engine.LoadScene(GameScenes::kStartScene);

    // The moment is asked again and again while the engine runs, and Escape is pressed as soon as
    // it holds.
    struct Case {
        const char* when;
        std::function<bool(SlotController&)> moment;
    };
    const Case cases[] = {
        {"while the reels turn", [](SlotController& s) { return s.ReelsSpin() && !s.ShowRunning(); }},
        {"during the win show", [](SlotController& s) { return s.ShowRunning(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
        engine.RunFrames(30);
        LobbyController* lobby = FindInScene<LobbyController>(engine);
        ASSERT_NE(lobby, nullptr);
        UIButton* tile = nullptr;
        for (UIButton* b : lobby->gameObject()->GetComponentsInChildren<UIButton>())
            if (b->interactable && b->gameObject()->GetComponent<UIRect>()) {
                tile = b;
                break;
            }
        ASSERT_NE(tile, nullptr);
        input.InjectClick(CenterOf(*tile->gameObject()->GetComponent<UIRect>()));
        // A new scene number alone is not enough: the slot, its controls and the spin button each
        // have to be ready, or the click on spin could be lost.
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                SlotController* s = SlotController::CurrentSlot();
                SpinButtonBehavior* b = FindInScene<SpinButtonBehavior>(engine);
                return engine.ActiveSceneNumber() >= 2 && s && s->Initialized() && s->controls &&
                       s->controls->Started() && b && b->IsInteractable();
            },
            900));
        engine.RunFrames(30);
        SlotController* slot = SlotController::CurrentSlot();
        const std::vector<int> stops = WinningStops(*slot);
        ASSERT_FALSE(stops.empty());
        // Stops and reels share their index, so reel i is made to land on stops[i] instead of a
        // random position.
        for (std::size_t i = 0; i < slot->slotGroupsBeh.size(); ++i) {
            slot->slotGroupsBeh[i]->simulate = true;
            slot->slotGroupsBeh[i]->simPos = stops[i];
        }
        SlotPlayer* player = SlotPlayer::Instance();
        ASSERT_NE(player, nullptr);
        const std::int64_t before = player->Coins();

        SpinButtonBehavior* spin = FindInScene<SpinButtonBehavior>(engine);
        input.InjectClick(CenterOf(*spin->gameObject()->GetComponent<UIRect>()));
        ASSERT_TRUE(engine.RunUntil([&] { return c.moment(*slot); }, 60 * 60));
        ASSERT_TRUE(slot->Outcome());
        // Both amounts are copied now because the slot belongs to the machine scene, which the
        // lobby replaces after Escape.
        const std::int64_t bet = slot->Outcome()->totalBet, win = slot->Outcome()->coins;
        ASSERT_GT(win, 0);

        input.InjectKeyPress(KeyCode::Escape);
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 300));
        engine.RunFrames(5);
        // With 1000 coins before, a bet of 10 and a win of 25, the player must end at 1015, paid
        // once and not twice.
        EXPECT_EQ(player->Coins(), before - bet + win);
        EXPECT_EQ(player->ShownCoins(), player->Coins()) << "nothing is held back once the machine is left";
        // The fallback of -1 makes a missing entry fail the check instead of passing for a
        // balance.
        EXPECT_EQ(SettingsStoreExtension::GetLong("nq_slot_coins", -1), before - bet + win);
    }
}
