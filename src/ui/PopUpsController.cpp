/*
 * Runs a window through one show and one close. ShowWindow fills in the content, starts the sound
 * and fades in; CloseWindow locks the controls, starts the sound and fades out. Each then raises
 * its event, at once when the object has no GuiFader_v2. New windows come from the static
 * CreateWindow, which asks the GuiController and gives null without one. Handlers belong in
 * PopUpInit before ShowWindow, or they can miss the single OpenEvent.
 */
#include "ui/PopUpsController.h"

#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UISlider.h"
#include "platform/UIToggle.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/SoundMaster.h"
#include "util/TweenExt.h"

namespace Norq {

namespace {
constexpr float kWindowSoundDelay = 0.2f;
}

SoundMaster* PopUpsController::Sound() {
    return SoundMaster::Instance();
}

GuiController* PopUpsController::MGui() {
    return GuiController::Instance();
}

PopUpsController* PopUpsController::CreateWindow(const Template& prefab) {
    GuiController* gui = GuiController::Instance();
    return gui ? gui->ShowPopUp(prefab) : nullptr;
}

PopUpsController* PopUpsController::CreateWindowAndClose(const Template& prefab, float closeTime) {
    PopUpsController* w = CreateWindow(prefab);
    // closeTime is a float, so this picks the delayed close and not the bool overload; zero or
    // less leaves the window open.
    if (w && closeTime > 0) w->CloseWindow(closeTime);
    return w;
}

PopUpsController* PopUpsController::CreateWindow() const {
    return CreateWindow(prefab);
}

PopUpsController* PopUpsController::CreateWindowAndClose(float closeTime) const {
    return CreateWindowAndClose(prefab, closeTime);
}

void PopUpsController::SetControlsInteractable(GameObject* root, bool activity) {
    if (!root) return;
    for (UIButton* b : root->GetComponentsInChildren<UIButton>(true)) b->SetInteractable(activity);
    for (UIToggle* t : root->GetComponentsInChildren<UIToggle>(true)) t->SetInteractable(activity);
    for (UISlider* s : root->GetComponentsInChildren<UISlider>(true)) s->interactable = activity;
}

void PopUpsController::SetControlActivity(bool activity) {
    SetControlsInteractable(gameObject(), activity);
}

void PopUpsController::ShowWindow(bool playSound) {
    // open stays set after closing, so a closed window cannot be shown again.
    if (open) return;
    open = true;
    RefreshWindow();
    playOpen = playSound;
    if (playSound)
        if (SoundMaster* s = Sound()) {
            if (openClip)
                s->PlayClip(kWindowSoundDelay, openClip);
            else
                s->SoundPlayOpenWindow(kWindowSoundDelay, nullptr);
        }
    // The fade may outlive the window, hence the weak reference. Controls and visible_ are set
    // before OpenEvent, so handlers find the window ready for use.
    auto done = [self = Weak<PopUpsController>(this)] {
        PopUpsController* w = self.get();
        if (!w) return;
        w->SetControlActivity(true);
        w->visible_ = true;
        w->OpenEvent(w);
    };
    if (GuiFader_v2* fader = GetComponent<GuiFader_v2>())
        fader->FadeIn(0, done);
    else
        done();
}

void PopUpsController::CloseWindow(bool playSound) {
    if (close) return;
    close = true;
    // Controls go off before the fade out, so the buttons do not respond while the window is
    // leaving.
    SetControlActivity(false);
    playClose = playSound;
    if (playSound)
        if (SoundMaster* s = Sound()) {
            if (closeClip)
                s->PlayClip(kWindowSoundDelay, closeClip);
            else
                s->SoundPlayCloseWindow(kWindowSoundDelay, nullptr);
        }
    auto done = [self = Weak<PopUpsController>(this)] {
        PopUpsController* w = self.get();
        if (!w) return;
        w->visible_ = false;
        w->CloseEvent(w);
    };
    if (GuiFader_v2* fader = GetComponent<GuiFader_v2>())
        fader->FadeOut(0, done);
    else
        done();
}

void PopUpsController::CloseWindow(float delay, std::function<void()> completeCallBack) {
    // The timer runs on the window manager, so it ends with the scene; without one, on the window.
    GuiController* gui = MGui();
    GameObject* host = gui ? gui->gameObject() : gameObject();
    // With the manager as host, the callback runs even if the window is gone by then. It comes
    // before the weak reference is read, so it may itself destroy the window. playClose is read
    // only when the timer fires, so a change made during the delay still counts, and a window
    // closed meanwhile is not closed twice.
    TweenExt::DelayAction(host, delay,
                          [self = Weak<PopUpsController>(this), cb = std::move(completeCallBack)] {
                              if (cb) cb();
                              if (PopUpsController* w = self.get()) w->CloseWindow(w->playClose);
                          });
}

void PopUpsController::PopUpInit(std::function<void(PopUpsController*)> openDel,
                                 std::function<void(PopUpsController*)> closeDel) {
    if (openDel) OpenEvent.AddPermanent(std::move(openDel));
    if (closeDel) CloseEvent.AddPermanent(std::move(closeDel));
}

void PopUpsController::SetTextString(UIText* text, const std::string& textString) {
    if (text) text->SetText(textString);
}

void PopUpsController::SetImageSprite(UIImage* image, const SpritePtr& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace Norq
