#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/TextMesh.h"
#include "platform/UIButton.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/SceneButtonPress.h"

namespace Norq {

class SceneButton;
class SlotControls;
class TouchPadEventArgs;

// The spin button: turns pointer input on its button into the presses the spin states listen to. A
// release after a short press raises ClickEvent; holding longer than longPressTime raises
// LongPointerDownEvent while still held and LongPressClickEvent on the release. The hint under the
// button says how to get auto spins, or that they are on.
//
// The button is an interface button (pointer callbacks from the event system) or a scene button in
// the world (the touch pad's messages); either may be absent.
class SpinButtonBehavior : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerExitHandler {
public:
    Weak<UIText> autoText;
    Weak<TextMesh> autoTextMesh;
    Weak<SlotControls> slotControls;
    std::string autoSpinModeText = "AUTO";
    std::string singleSpinModeText = "Hold for AutoSpin";
    // The endless spin state writes its own label; kept for the scene data that names it.
    std::string manualStopModeText = "STOP";

    Event<> ClickEvent;
    Event<> LongPressClickEvent;
    Event<> PointerDownEvent;
    Event<> LongPointerDownEvent;

    bool up = true;
    float downTime = 0;
    static constexpr float longPressTime = 2.0f;
    bool longPress = false;
    Weak<UIButton> spinButton;
    Weak<SceneButton> sceneSpinButton;
    // Shown while a hold will switch auto play on, filling up over longPressTime, so that the player
    // sees the gesture coming (may be absent).
    Weak<UIImage> holdRing;

    void Start() override;

    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    void SetSpinModeText(bool autoMode);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // The same steps without pointer data (scene buttons, tests).
    void PointerDown();
    void PointerUp();
    void PointerExit();
    // How far the current press is towards a long press, 0 to 1; 0 when not held.
    float HoldProgress() const;

private:
    Routine LongPressWatcher();
    void StopWatcher();
    bool ControlsAuto() const;
    // Whether holding the button now would switch auto play on (not while the reels turn: a press
    // then stops them).
    bool HoldStartsAutoPlay() const;
    void ShowHold(bool shown);
    void FindButtons();

    double downTimeExact_ = 0;
    RoutineScheduler::Id watcher_ = 0;
    bool watcherFired_ = false;
    // Used while neither button exists.
    bool interactable_ = true;
    bool buttonsFound_ = false;
    SceneButtonPress scenePress_;
};

}  // namespace Norq
