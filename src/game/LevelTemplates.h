#pragma once
#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Template.h"
#include "platform/UIButton.h"

namespace Norq {

// The level window: the player's level and the progress towards the next one, opened by a tap on the
// level display of the lobby and the machines.
class LevelTemplates {
public:
    static constexpr const char* kLevelWindow = "LevelWindow";

    static Template LevelWindow();
    // Makes the box (in the parent's units, at the parent's anchor point) a tap area that opens the
    // level window.
    static UIButton* LevelWindowButton(GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size);
};

}  // namespace Norq
