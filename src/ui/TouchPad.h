#pragma once
#include "platform/Object.h"
#include "platform/UIEventSystem.h"
#include "ui/TouchPadBase.h"

namespace Norq {

// The touch pad driven by the interface's pointer callbacks: it sits on an interface element that
// covers the screen behind everything else (a camera canvas far from the camera), so that whatever
// the interface does not catch reaches the world.
class TouchPad : public TouchPadBase,
                 public IPointerDownHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerExitHandler,
                 public IDropHandler {
public:
    static TouchPad* Instance() { return InstanceSlot().get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDrop(PointerEventData&) override {}

private:
    static int PointerOf(const PointerEventData& e);
    void Release(PointerEventData& e);
    // The running engine's one TouchPad.
    static Weak<TouchPad>& InstanceSlot();
};

}  // namespace Norq
