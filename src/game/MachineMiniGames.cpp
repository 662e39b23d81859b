#include "game/MachineMiniGames.h"

#include <cstdint>

#include "game/ChestTemplates.h"
#include "game/UiBuilder.h"
#include "game/WheelTemplates.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "spin/SlotEvents.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/WheelController.h"

namespace Norq {

MachineMiniGames MachineMiniGamesBuilder::Build(GameObject* machineRoot) {
    MachineMiniGames out;
    GameObject* canvas = GameObject::Create("Wheel canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = kWheelCanvasOrder;
    auto* fw = UiBuilder::FullRect(canvas, "FortuneWheel opener")->AddComponent<NorqFW::FortuneWheelInstantiator>();
    fw->fortuneWheelPrefab = WheelTemplates::FortuneWheel();
    fw->autoClose = true;
    fw->autoCloseTime = 2;

    auto* events = machineRoot->AddComponent<SlotEvents>();
    events->chestsPrefab = ChestTemplates::ChestMiniGame();
    events->bonusSound = "sounds/free_spins.wav";
    events->winCoinsSound = "sounds/coin.wav";
    const Weak<NorqFW::FortuneWheelInstantiator> opener(fw);
    const Weak<SlotEvents> self(events);
    events->miniGameOnScreen = [opener] { return opener && opener->MiniGame() != nullptr; };
    events->createFortuneWheel = [opener, self](bool autoStart) {
        NorqFW::FortuneWheelInstantiator* f = opener.get();
        if (!f) return;
        f->Create(autoStart);
        NorqFW::WheelController* wheel = f->MiniGame();
        if (!wheel) return;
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
