/*
 * Turns pointer callbacks and scene button presses into click and long press events. A press
 * records its time and starts a coroutine that checks the held time once per frame; the release
 * then picks the event from longPress, which that coroutine sets. The up flag ends the coroutine's
 * loop and zeroes the hold progress, so each new press has to clear it before the watcher starts.
 * The label and the hold ring follow the auto mode of the slot controls, which are optional.
 */
#include "spin/SpinButtonBehavior.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "ui/SceneButton.h"

namespace Norq {

// The lookup runs once, even when it finds nothing. References already set are kept.
void SpinButtonBehavior::FindButtons() {
    if (buttonsFound_) return;
    buttonsFound_ = true;
    if (!spinButton) spinButton = GetComponent<UIButton>();
    if (!sceneSpinButton) sceneSpinButton = GetComponent<SceneButton>();
}

void SpinButtonBehavior::Start() {
    if (SlotControls* c = slotControls.get()) {
        // The event's value is ignored and the mode read back from the controls, so the label has
        // a single source.
        Listen(c->ChangeAutoSpinModeEvent, [this](bool) { SetSpinModeText(ControlsAuto()); });
    } else {
        // The watcher and the release read the auto mode from the controls.
        Log::Warning(gameObject()->name + ": the spin button has no slot controls");
    }
    SetSpinModeText(ControlsAuto());
    ShowHold(false);
    FindButtons();
    // A scene button's release reaches the behaviour once per touch, also after sliding off it.
    scenePress_.Attach(
        this, sceneSpinButton.get(), [this] { PointerDown(); }, [this] { PointerUp(); },
        [this] { PointerExit(); });
}

// Needs controls with holdToAutoSpin on and auto mode still off. Controls without a slot count as
// having resting reels.
bool SpinButtonBehavior::HoldStartsAutoPlay() const {
    const SlotControls* c = slotControls.get();
    if (!c || c->Auto() || !c->holdToAutoSpin) return false;
    const SlotController* slot = c->slot.get();
    return !slot || !slot->ReelsTurning();
}

bool SpinButtonBehavior::ControlsAuto() const {
    const SlotControls* c = slotControls.get();
    return c && c->Auto();
}

// The interface button decides before the scene button. Being const, this cannot store what it
// looks up, so before FindButtons has run it queries the object on each call.
bool SpinButtonBehavior::IsInteractable() const {
    if (const UIButton* b = spinButton.get()) return b->interactable;
    if (const SceneButton* s = sceneSpinButton.get()) return s->interactable;
    if (!buttonsFound_) {
        // Asked before start (a state entered in the same frame): look on the object directly.
        if (const UIButton* b = GetComponent<UIButton>()) return b->interactable;
        if (const SceneButton* s = GetComponent<SceneButton>()) return s->interactable;
    }
    return interactable_;
}

// The buttons are looked up first so that a call made before Start reaches them too.
void SpinButtonBehavior::SetInteractable(bool interactable) {
    FindButtons();
    interactable_ = interactable;
    if (UIButton* b = spinButton.get()) b->SetInteractable(interactable);
    if (SceneButton* s = sceneSpinButton.get()) s->interactable = interactable;
}

void SpinButtonBehavior::SetSpinModeText(bool autoMode) {
    const std::string& text = autoMode ? autoSpinModeText : singleSpinModeText;
    if (UIText* t = autoText.get()) t->text = text;
    if (TextMesh* t = autoTextMesh.get()) t->text = text;
}

void SpinButtonBehavior::OnPointerDown(PointerEventData&) {
    PointerDown();
}
void SpinButtonBehavior::OnPointerUp(PointerEventData&) {
    PointerUp();
}
void SpinButtonBehavior::OnPointerExit(PointerEventData&) {
    PointerExit();
}

// The flags are reset even when the button is disabled. Listeners of PointerDownEvent run before
// the ring is decided, so a mode change they make already counts.
void SpinButtonBehavior::PointerDown() {
    longPress = false;
    up = false;
    if (!IsInteractable()) return;
    PointerDownEvent();
    downTime = static_cast<float>(Time::time());
    // Kept as a double because a float grows coarse with running time: past 131072 seconds its
    // steps are 1/64 s.
    downTimeExact_ = Time::time();
    // A release on a disabled button leaves the watcher to end by itself in a later frame. A new
    // press before that clears up again, and two watchers would run.
    StopWatcher();
    watcherFired_ = false;
    // The ring teaches the hold only where the hold switches auto play on: not while a press stops
    // the turning reels.
    ShowHold(HoldStartsAutoPlay());
    watcher_ = StartCoroutine(LongPressWatcher());
}

// For example, 0.5 s into a press gives 0.5 / 2.0 = 0.25.
float SpinButtonBehavior::HoldProgress() const {
    if (up) return 0;
    if (longPress) return 1;
    return Clamp01(static_cast<float>((Time::time() - downTimeExact_) / longPressTime));
}

void SpinButtonBehavior::ShowHold(bool shown) {
    UIImage* ring = holdRing.get();
    if (!ring) return;
    // The fill is set before the ring is activated, so it does not appear with the amount of an
    // earlier press.
    ring->SetFillAmount(shown ? HoldProgress() : 0);
    ring->gameObject()->SetActive(shown);
}

Routine SpinButtonBehavior::LongPressWatcher() {
    while (!up && !watcherFired_) {
        if (UIImage* ring = holdRing.get()) ring->SetFillAmount(HoldProgress());
        // Frame steps add up with rounding errors: a hold of exactly longPressTime is not long yet.
        if (Time::time() - downTimeExact_ > longPressTime + 1e-6) {
            // Set before the event is raised, so listeners see a full hold and the release counts
            // as a long press.
            longPress = true;
            if (UIImage* ring = holdRing.get()) ring->SetFillAmount(1);
            watcherFired_ = true;
            // The label runs ahead of the controls here; PointerUp sets it back to their real
            // mode.
            if (HoldStartsAutoPlay()) SetSpinModeText(true);
            LongPointerDownEvent();
            co_return;
        }
        co_await WaitForEndOfFrame{};
    }
}

void SpinButtonBehavior::StopWatcher() {
    if (watcher_) StopCoroutine(watcher_);
    watcher_ = 0;
}

// The hold ends and the ring hides even on a disabled button, but no click is raised then.
void SpinButtonBehavior::PointerUp() {
    up = true;
    ShowHold(false);
    if (!IsInteractable()) return;
    StopWatcher();
    if (longPress) {
        longPress = false;
        LongPressClickEvent();
    } else {
        ClickEvent();
    }
    // Read after the events, since their listeners may have switched the auto mode.
    SetSpinModeText(ControlsAuto());
}

// Ends the hold without raising a click. longPress stays as it is, so a release that still follows
// is sorted by it.
void SpinButtonBehavior::PointerExit() {
    up = true;
    ShowHold(false);
    if (IsInteractable()) StopWatcher();
}

}  // namespace Norq
