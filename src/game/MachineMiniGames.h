#pragma once

namespace NorqFW {
class FortuneWheelInstantiator;
}

namespace Norq {

class GameObject;
class SlotEvents;

struct MachineMiniGames {
    SlotEvents* events = nullptr;
    NorqFW::FortuneWheelInstantiator* wheelOpener = nullptr;
};

// The mini-games a machine's win events open: the fortune wheel (on a canvas of its own over the
// windows; it spins by itself, pays at its draw and closes shortly after it stops) and the level-progress
// gifts, offered to the machine file's win events through the machine's SlotEvents.
class MachineMiniGamesBuilder {
public:
    static constexpr int kWheelCanvasOrder = 150;
    static MachineMiniGames Build(GameObject* machineRoot);
};

}  // namespace Norq
