#include "ui/SceneButtonPress.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "ui/SceneButton.h"
#include "ui/TouchPad.h"
#include "ui/TouchPadS.h"

namespace Norq {

void SceneButtonPress::Attach(Component* owner, SceneButton* button, Handler down, Handler up, Handler exit) {
    connections_.clear();
    pads_.clear();
    held_ = false;
    owner_ = owner;
    button_ = button;
    down_ = std::move(down);
    up_ = std::move(up);
    exit_ = std::move(exit);
    if (!button) return;
    connections_.push_back(button->PointerDownEvent.Connect([this](TouchPadEventArgs&) { Down(); }));
    connections_.push_back(button->DragExitEvent.Connect([this](TouchPadEventArgs&) {
        if (owner_ && exit_) exit_();
    }));
    connections_.push_back(button->clickEvent.Connect([this] { Release(); }));
}

void SceneButtonPress::Down() {
    if (!owner_) return;
    held_ = true;
    // The pad that sent the press also ends the touch; the pads may come after the button.
    ListenToPad(TouchPadS::Instance());
    ListenToPad(TouchPad::Instance());
    if (down_) down_();
}

void SceneButtonPress::Release() {
    if (!held_ || !owner_) return;
    held_ = false;
    if (up_) up_();
}

void SceneButtonPress::TouchEnded(TouchPadEventArgs& e) {
    // Only the end of a touch that began on this button; a press that lost its touch while the pad
    // was switched off must not be released by some later touch elsewhere.
    const TouchPadMessageTarget* first = e.firstSelected.get();
    const SceneButton* button = button_.get();
    if (!first || !button || first->gameObject() != button->gameObject()) return;
    Release();
}

void SceneButtonPress::ListenToPad(TouchPadBase* pad) {
    if (!pad) return;
    if (std::any_of(pads_.begin(), pads_.end(),
                    [pad](const Weak<TouchPadBase>& p) { return p.get() == pad; }))
        return;
    std::erase_if(pads_, [](const Weak<TouchPadBase>& p) { return !p; });
    pads_.emplace_back(pad);
    connections_.push_back(
        pad->ScreenPointerUpEvent.Connect([this](TouchPadEventArgs& e) { TouchEnded(e); }));
}

}  // namespace Norq
