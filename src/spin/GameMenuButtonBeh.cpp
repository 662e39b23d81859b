#include "spin/GameMenuButtonBeh.h"

#include "ui/ButtonExtensions.h"
#include "util/SimpleTween.h"

namespace Norq {

void GameMenuButtonBeh::Start() {
    if (GameObject* p = menuPanel.get()) startPos = p->transform.position();
    if (GameObject* e = endT.get()) endPos = e->transform.position();
    if (!b) b = GetComponent<UIButton>();
}

void GameMenuButtonBeh::Click() {
    GameObject* panel = menuPanel.get();
    if (!panel || !endT) return;
    UIButton* button = b.get();
    if (button) {
        if (start)
            ButtonExtensions::SetPressed(button);
        else
            ButtonExtensions::Release(button);
        button->SetInteractable(false);
    }
    const Vector3 from = start ? startPos : endPos;
    const Vector3 to = start ? endPos : startPos;
    SimpleTween::Move(panel, from, to, kMoveTime)->AddCompleteCallBack([w = Weak<UIButton>(button)] {
        if (UIButton* bb = w.get()) bb->SetInteractable(true);
    });
    start = !start;
}

}  // namespace Norq
