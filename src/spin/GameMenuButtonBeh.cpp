/*
 * Slides a panel between two positions noted in Start, with one click for each move. The flag
 * start is true while the panel is closed or closing and picks the direction; moving_ blocks
 * further clicks until the tween completes.
 */
#include "spin/GameMenuButtonBeh.h"

#include "ui/ButtonExtensions.h"
#include "util/SimpleTween.h"

namespace Norq {

void GameMenuButtonBeh::Start() {
    // The panel's place in the scene at this moment becomes its closed position.
    if (GameObject* p = menuPanel.get()) startPos = p->transform.position();
    if (GameObject* e = endT.get()) endPos = e->transform.position();
    if (!b) b = GetComponent<UIButton>();
    if (UIButton* o = outside.get()) {
        o->gameObject()->SetActive(IsOpen());
        Listen(o->onClick, [this] {
            if (IsOpen()) Click();
        });
    }
}

void GameMenuButtonBeh::Click() {
    GameObject* panel = menuPanel.get();
    if (!panel || !endT || moving_) return;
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
    moving_ = true;
    SimpleTween::Move(panel, from, to, kMoveTime)
        ->AddCompleteCallBack([self = Weak<GameMenuButtonBeh>(this)] {
            if (!self) return;
            self->moving_ = false;
            if (UIButton* bb = self->b.get()) bb->SetInteractable(true);
            // Closed: the scene under the panel takes touches again.
            if (UIButton* o = self->outside.get(); o && !self->IsOpen()) o->gameObject()->SetActive(false);
        });
    // Flipped once from and to are chosen and before the tween ends, so IsOpen in the callback
    // already describes the state being reached: false after a closing move.
    start = !start;
    // Opening: from now on the touches off the panel are the menu's.
    if (UIButton* o = outside.get(); o && IsOpen()) o->gameObject()->SetActive(true);
}

}  // namespace Norq
