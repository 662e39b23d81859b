#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/UIButton.h"

namespace Norq {

// A button that slides a menu panel out to endT and back in, one click each way. The button shows
// held while the panel opens and takes no clicks until the move is over. While the panel is out, the
// optional outside catcher (a button over the whole screen, under the panel) takes every touch off
// the panel, as an open window does, and a tap on it slides the panel back.
class GameMenuButtonBeh : public Component {
public:
    static constexpr float kMoveTime = 0.1f;

    Weak<UIButton> b;
    Weak<GameObject> menuPanel;
    Weak<GameObject> endT;
    Weak<UIButton> outside;
    bool start = true;
    Vector3 startPos{};
    Vector3 endPos{};

    void Start() override;
    void Click();
    // Whether the panel is out (or on its way out).
    bool IsOpen() const { return !start; }

private:
    bool moving_ = false;
};

}  // namespace Norq
