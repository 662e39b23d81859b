#pragma once
#include "platform/Math3D.h"
#include "platform/UIText.h"

namespace Norq {

class BalanceGUIController;
class GameObject;
class LevelGUIController;
class ProgressSlider;

// The balance counter and the level display that the machine scenes and the lobby share: the same
// pictures and the same controllers, so that both follow the wallet as it changes. The controllers
// go on the given parent.
class HudBuilder {
public:
    struct Balance {
        BalanceGUIController* controller = nullptr;
        UIText* text = nullptr;
    };
    // The coin at coinPosition, and right of it the counting number on a dark strip stripWidth wide.
    static Balance BalanceCounter(GameObject* parent, Vector2 anchor, Vector2 coinPosition, float stripWidth);

    struct LevelText {
        Vector2 position, box;
        int fontSize = 24;
        TextAnchor alignment = TextAnchor::MiddleCenter;
    };
    struct Level {
        LevelGUIController* controller = nullptr;
        UIText* text = nullptr;
        ProgressSlider* bar = nullptr;
    };
    // "LEVEL n" and the progress bar (a dark track with the gold fill); a level-up opens the level-up
    // box with its reward.
    static Level LevelDisplay(GameObject* parent, Vector2 anchor, const LevelText& text, Vector2 barPosition,
                              Vector2 barSize);
};

}  // namespace Norq
