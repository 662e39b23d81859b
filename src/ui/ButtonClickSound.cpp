#include "ui/ButtonClickSound.h"

#include "platform/GameObject.h"
#include "ui/SoundMaster.h"

namespace Norq {

void ButtonClickSound::Start() {
    b = GetComponent<UIButton>();
    if (UIButton* button = b.get()) {
        // Keyed by this component: joining again replaces nothing and adds no second call.
        button->onClick.Disconnect(this);
        button->onClick.Connect(this, [self = Weak<ButtonClickSound>(this)] {
            if (self) self->ClickSound();
        });
    }
}

void ButtonClickSound::OnDestroy() {
    if (UIButton* button = b.get()) button->onClick.Disconnect(this);
}

void ButtonClickSound::ClickSound() {
    SoundMaster* s = SoundMaster::Instance();
    if (!s) return;
    if (clickSound)
        s->PlayClip(0, clickSound);
    else
        s->SoundPlayClick(0, nullptr);
}

}  // namespace Norq
