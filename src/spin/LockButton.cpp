/*
 * Compares the player's level with the required one once, at start; a level gained later does not
 * change the button, and having no player counts as locked.
 */
#include "spin/LockButton.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"

namespace Norq {

void LockButton::OnValidate() {
    level = std::max(0, level);
}

void LockButton::Start() {
    UIButton* b = GetComponent<UIButton>();
    if (!b) return;
    const SlotPlayer* p = SlotPlayer::Instance();
    b->SetInteractable(p && p->Level() >= level);
}

}  // namespace Norq
