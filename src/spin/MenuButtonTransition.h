#pragma once
#include "platform/Component.h"
#include "platform/FontCache.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/UIEventSystem.h"
#include "platform/UIText.h"

namespace Norq {

// Gives a menu button's label its pressed look while the button is held. The font is the label's
// style; its material is the label's colour.
class MenuButtonTransition : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    FontStyle normalFont = FontStyle::Normal;
    FontStyle pressedFont = FontStyle::Bold;
    Color normalFontMat = Color::white();
    Color pressedFontMat{1.0f, 0.84f, 0.3f, 1};
    Weak<UIText> buttonText;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace Norq
