#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "ui/TouchPadEventArgs.h"

namespace Norq {

// Makes an object with a 2D shape touchable: the scene's touch pad sends it the touch messages, which
// it hands on to whoever joined its events. An object may carry several.
class TouchPadMessageTarget : public Component {
public:
    Event<TouchPadEventArgs&> PointerDownEvent;
    Event<TouchPadEventArgs&> DragBeginEvent;
    Event<TouchPadEventArgs&> DragEnterEvent;
    Event<TouchPadEventArgs&> DragExitEvent;
    Event<TouchPadEventArgs&> DragDropEvent;
    Event<TouchPadEventArgs&> PointerUpEvent;
    Event<TouchPadEventArgs&> DragEvent;
    Weak<GameObject> dataIcon;

    virtual void PointerDown(TouchPadEventArgs& tpea) { PointerDownEvent(tpea); }
    virtual void DragBegin(TouchPadEventArgs& tpea) { DragBeginEvent(tpea); }
    virtual void DragEnter(TouchPadEventArgs& tpea) { DragEnterEvent(tpea); }
    virtual void DragExit(TouchPadEventArgs& tpea) { DragExitEvent(tpea); }
    virtual void DragDrop(TouchPadEventArgs& tpea) { DragDropEvent(tpea); }
    virtual void PointerUp(TouchPadEventArgs& tpea) { PointerUpEvent(tpea); }
    virtual void Drag(TouchPadEventArgs& tpea) { DragEvent(tpea); }

    GameObject* GetDataIcon() const { return dataIcon.get(); }
    GameObject* GetSceneObject() const { return gameObject(); }
};

}  // namespace Norq
