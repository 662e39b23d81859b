#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/TextMesh.h"
#include "platform/UIText.h"

namespace Norq {

class LineBehavior;

// Colours a text under a payline by whether the line is selected (color2) or not (color1).
class ChangeTextColor : public Component {
public:
    Color color1 = Color::white();
    Color color2 = Color::white();
    // Looked up at start: the texts on this object and the line among the parents.
    Weak<UIText> text;
    Weak<TextMesh> textMesh;
    Weak<LineBehavior> line;

    void SetColor(Color color);
    void SetColor1() { SetColor(color1); }
    void SetColor2() { SetColor(color2); }

    void Start() override;
};

}  // namespace Norq
