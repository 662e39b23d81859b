#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIEventSystem.h"
#include "ui/SceneButtonPress.h"

namespace Norq {

class SceneButton;
class SlotControls;

// The auto-spin button: a release on it raises ClickEvent, and it looks held down for as long as the
// controls are in auto mode. It has no long press and raises nothing on press. It works without
// controls (it then never looks held).
class AutoSpinButtonBehavior : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerExitHandler {
public:
    Weak<SlotControls> slotControls;
    Event<> ClickEvent;
    bool up = true;
    static constexpr float longPressTime = 2.0f;
    Weak<UIButton> autoSpinButton;
    Weak<SceneButton> sceneAutoSpinButton;
    bool auto_ = false;

    void Start() override;
    void LateUpdate() override;

    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    void SetPressed(bool pressed);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void PointerDown() { up = false; }
    void PointerUp();
    void PointerExit() { up = true; }

private:
    void FindButtons();
    bool interactable_ = true;
    bool buttonsFound_ = false;
    SceneButtonPress scenePress_;
};

}  // namespace Norq
