#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace Norq {

// The touchable button of a payline. The touch pad delivers a pointer release through PointerUp();
// the button shows its pressed picture while its line is selected.
class LineButtonBehavior : public Component {
public:
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    Weak<SpriteRenderer> spriteRenderer;
    bool interactable = true;

    Event<LineButtonBehavior*> PointerUpEvent;

    void Awake() override {
        if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    }
    void PointerUp() { PointerUpEvent(this); }

    void Refresh(bool lineSelected) { Show(lineSelected ? pressedSprite : normalSprite); }
    void SetSprites(SpritePtr normal, SpritePtr pressed) {
        normalSprite = std::move(normal);
        pressedSprite = std::move(pressed);
        Show(normalSprite);
    }

private:
    void Show(const SpritePtr& s) {
        if (SpriteRenderer* r = spriteRenderer.get()) r->sprite = s;
    }
};

}  // namespace Norq
