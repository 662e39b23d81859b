/*
 * Ties one button to either the sound or the music switch of SoundMaster. A click flips the chosen
 * switch, and the change events lead back to Refresh, which reads the state and redraws the
 * button. Subscribing waits in a coroutine until a SoundMaster exists.
 */
#include "ui/GUIMusicSoundButtonBehavior.h"

#include "platform/GameObject.h"

namespace Norq {

void GUIMusicSoundButtonBehavior::Start() {
    button_ = GetComponent<UIButton>();
    if (UIButton* b = button_.get()) {
        // Dropping this object's earlier connection first keeps a repeated Start from making one
        // click toggle twice.
        b->onClick.Disconnect(this);
        b->onClick.Connect(this, [self = Weak<GUIMusicSoundButtonBehavior>(this)] {
            if (self) self->Button_Click();
        });
    }
    StartCoroutine(WaitForManager());
}

Routine GUIMusicSoundButtonBehavior::WaitForManager() {
    while (!SoundMaster::Instance()) co_await NextFrame{};
    SoundMaster* s = SoundMaster::Instance();
    // Remembered so that OnDestroy disconnects from the very manager subscribed to, even if
    // Instance has changed by then.
    subscribed_ = Weak<SoundMaster>(s);
    // Both switches report here; each button shows its own switch, not the one that changed.
    auto refresh = [self = Weak<GUIMusicSoundButtonBehavior>(this)](bool) {
        if (self) self->Refresh();
    };
    s->ChangeMusicOnEvent.Connect(this, refresh);
    s->ChangeSoundOnEvent.Connect(this, refresh);
    // The events report later changes only, so the starting state is drawn here.
    Refresh();
}

void GUIMusicSoundButtonBehavior::OnDestroy() {
    if (UIButton* b = button_.get()) b->onClick.Disconnect(this);
    if (SoundMaster* s = subscribed_.get()) {
        s->ChangeMusicOnEvent.Disconnect(this);
        s->ChangeSoundOnEvent.Disconnect(this);
    }
}

// Flips the switch without redrawing; a Sound button clicked while sound is on calls
// SetSound(false). Without a manager the click does nothing.
void GUIMusicSoundButtonBehavior::Button_Click() {
    SoundMaster* s = SoundMaster::Instance();
    if (!s) return;
    if (soundOrMusic == SoundMusic::Sound)
        s->SetSound(!s->SoundOn());
    else
        s->SetMusic(!s->MusicOn());
}

void GUIMusicSoundButtonBehavior::Refresh() {
    SoundMaster* s = SoundMaster::Instance();
    if (!s) return;
    Refresh(soundOrMusic == SoundMusic::Sound ? s->SoundOn() : s->MusicOn());
}

void GUIMusicSoundButtonBehavior::Refresh(bool on) {
    if (UIImage* own = GetComponent<UIImage>()) {
        const SpritePtr& sprite = on ? buttonSpriteOn : buttonSpriteOff;
        // A state with no sprite assigned keeps the picture already on show, whereas the label
        // below is always rewritten.
        if (sprite) own->sprite = sprite;
    }
    if (UIImage* icon = iconOnOff.get()) {
        const SpritePtr& sprite = on ? iconSpriteOn : iconSpriteOff;
        if (sprite) icon->sprite = sprite;
    }
    if (UIText* t = textOnOff.get()) t->SetText(on ? textOn : textOff);
}

}  // namespace Norq
