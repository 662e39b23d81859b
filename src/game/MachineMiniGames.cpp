#include "game/MachineMiniGames.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/ChestTemplates.h"
#include "game/UiBuilder.h"
#include "game/WheelTemplates.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotEvents.h"
#include "util/CoinMath.h"
#include "wheel/Sector.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/WheelController.h"

namespace Norq {

namespace {

// A machine's wheel pays multiples of the bet that opened it, as the machine's other wins do: the
// lobby's fixed amounts would be worth hundreds of spins on a small bet and would lift the machine's
// return far above its math. The multiples follow the lobby wheel's order of amounts (its big-win
// sectors stay the biggest), 13.4 times the bet on average.
constexpr std::int64_t kBetMultiples[] = {5, 2, 10, 3, 50, 4, 25, 8};

// The machine's total bet now; 0 without controls.
std::int64_t MachineTotalBet(SlotEvents& events) {
    SlotController* slot = events.gameObject()->GetComponentInChildren<SlotController>();
    SlotControls* controls = slot ? slot->controls.get() : nullptr;
    return controls ? controls->TotalBet() : 0;
}

void BetSizedPrizes(NorqFW::WheelController& wheel, SlotEvents& events) {
    const std::int64_t bet = MachineTotalBet(events);
    if (bet <= 0) return;
    const auto sectors = wheel.gameObject()->GetComponentsInChildren<NorqFW::Sector>(true);
    constexpr std::size_t n = sizeof kBetMultiples / sizeof kBetMultiples[0];
    for (std::size_t i = 0; i < sectors.size(); ++i) sectors[i]->SetCoins(CoinMath::Mul(kBetMultiples[i % n], bet));
}

}  // namespace

MachineMiniGames MachineMiniGamesBuilder::Build(GameObject* machineRoot) {
    MachineMiniGames out;
    GameObject* canvas = GameObject::Create("Wheel canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = kWheelCanvasOrder;
    auto* fw = UiBuilder::FullRect(canvas, "FortuneWheel opener")->AddComponent<NorqFW::FortuneWheelInstantiator>();
    fw->fortuneWheelPrefab = WheelTemplates::FortuneWheel();
    fw->autoClose = true;
    fw->autoCloseTime = 2;

    auto* events = machineRoot->AddComponent<SlotEvents>();
    const Weak<SlotEvents> self(events);
    // The chests hold 5 to 50 times the bet that opened them, as the wheel pays multiples of it.
    events->chestsPrefab = ChestTemplates::ChestMiniGame([self](int& minCoins, int& maxCoins) {
        SlotEvents* e = self.get();
        const std::int64_t bet = e ? MachineTotalBet(*e) : 0;
        if (bet <= 0) return;
        constexpr std::int64_t kTop = std::numeric_limits<int>::max();
        minCoins = static_cast<int>(std::min(kTop, CoinMath::Mul(5, bet)));
        maxCoins = static_cast<int>(std::min(kTop, CoinMath::Mul(50, bet)));
    });
    events->bonusSound = "sounds/free_spins.wav";
    events->winCoinsSound = "sounds/coin.wav";
    const Weak<NorqFW::FortuneWheelInstantiator> opener(fw);
    events->miniGameOnScreen = [opener] { return opener && opener->MiniGame() != nullptr; };
    events->createFortuneWheel = [opener, self](bool autoStart) {
        NorqFW::FortuneWheelInstantiator* f = opener.get();
        if (!f) return;
        f->Create(autoStart);
        NorqFW::WheelController* wheel = f->MiniGame();
        if (!wheel) return;
        if (SlotEvents* e = self.get()) BetSizedPrizes(*wheel, *e);
        wheel->SetBlocked(autoStart, autoStart);
        // Exactly once, however often the wheel opens: leave first, then join.
        const void* key = self.get();
        f->SpinDrawnEvent.Disconnect(key);
        f->SpinResultEvent.Disconnect(key);
        f->CloseEvent.Disconnect(key);
        f->SpinDrawnEvent.Connect(key, [self](std::int64_t coins, bool big) {
            if (SlotEvents* e = self.get()) e->FortuneWheelWunHandler(coins, big);
        });
        f->SpinResultEvent.Connect(key, [self](std::int64_t coins, bool big) {
            if (SlotEvents* e = self.get()) e->FortuneWheelShownHandler(coins, big);
        });
        // A wheel closed before its turn ended was paid at its draw: the balance shows it now.
        f->CloseEvent.Connect(key, [self] {
            if (SlotEvents* e = self.get()) e->FortuneWheelShownHandler(INT64_MAX, false);
        });
    };
    out.events = events;
    out.wheelOpener = fw;
    return out;
}

}  // namespace Norq
