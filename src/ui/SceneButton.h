#pragma once
#include <functional>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "ui/TouchPadMessageTarget.h"

namespace Norq {

// A button in the world (a sprite with a 2D shape): pressed on touch down, clicked on release over
// it. A toggle button (canFixed) flips its pressed state on every touch down. Dragging off before
// the release cancels the press and the click.
class SceneButton : public TouchPadMessageTarget {
public:
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    bool canFixed = false;
    bool interactable = true;
    Event<> clickEvent;
    std::function<void(SceneButton*)> clickEventAction;
    Weak<SpriteRenderer> spriteRenderer;
    bool pDown = false;

    bool Pressed() const { return pressed_; }

    void Start() override;
    void Release();
    void SetPressed();

private:
    void Down(TouchPadEventArgs& tpea);
    void Up(TouchPadEventArgs& tpea);
    void Show(const SpritePtr& sprite);
    bool pressed_ = false;
};

}  // namespace Norq
