#include "spin/ChangeTextColor.h"

#include "core/LineBehavior.h"
#include "platform/GameObject.h"

namespace Norq {

void ChangeTextColor::Start() {
    text = GetComponent<UIText>();
    textMesh = GetComponent<TextMesh>();
    line = GetComponentInParent<LineBehavior>();
    SetColor(color1);
    LineBehavior* l = line.get();
    if (!l) return;
    // Left with this component: the text lives and dies with its line, but a handler that outlived it
    // would write into a dead text.
    Listen(l->ChangeSelectionEvent, [this](bool selected) { SetColor(selected ? color2 : color1); });
    if (l->IsSelected) SetColor(color2);
}

void ChangeTextColor::SetColor(Color color) {
    if (UIText* t = text.get()) t->color = color;
    if (TextMesh* m = textMesh.get()) m->color = color;
}

}  // namespace Norq
