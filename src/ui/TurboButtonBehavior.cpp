/*
 * Keeps control running one way: a click changes the setting, and the setting's event repaints the
 * button through Refresh.
 */
#include "ui/TurboButtonBehavior.h"

#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "ui/TurboSetting.h"

namespace Norq {

void TurboButtonBehavior::Start() {
    button_ = GetComponent<UIButton>();
    if (UIButton* b = button_.get()) {
        // Drops an earlier connection first; two would flip the setting twice per click and leave
        // it as it was.
        b->onClick.Disconnect(this);
        b->onClick.Connect(this, [self = Weak<TurboButtonBehavior>(this)] {
            if (self) self->Button_Click();
        });
    }
    Listen(TurboSetting::ChangeTurboEvent(), [this](bool) { Refresh(); });
    // The event is raised only on a change, so the first picture and label are set here.
    Refresh();
}

void TurboButtonBehavior::OnDestroy() {
    if (UIButton* b = button_.get()) b->onClick.Disconnect(this);
}

void TurboButtonBehavior::Button_Click() {
    TurboSetting::Set(!TurboSetting::On());
}

void TurboButtonBehavior::Refresh() {
    const bool on = TurboSetting::On();
    if (UIImage* own = GetComponent<UIImage>()) {
        const SpritePtr& sprite = on ? buttonSpriteOn : buttonSpriteOff;
        if (sprite) own->sprite = sprite;
    }
    if (UIText* t = textOnOff.get()) t->SetText(on ? textOn : textOff);
}

}  // namespace Norq
