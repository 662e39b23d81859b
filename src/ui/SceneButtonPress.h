#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

class SceneButton;
class TouchPadBase;
class TouchPadEventArgs;

// The press and the release of a scene button, once per touch, for components that need the press
// itself rather than the button's click (the spin buttons). The touch pad hands no release to a
// button the finger has slid off; here the release comes from the button's click, or else from the
// end of the touch that began on it.
class SceneButtonPress {
public:
    using Handler = std::function<void()>;

    // Joins the button's messages; the handlers are called only while owner lives.
    void Attach(Component* owner, SceneButton* button, Handler down, Handler up, Handler exit);

private:
    void Down();
    void Release();
    void TouchEnded(TouchPadEventArgs& e);
    void ListenToPad(TouchPadBase* pad);

    Weak<Component> owner_;
    Weak<SceneButton> button_;
    Handler down_, up_, exit_;
    bool held_ = false;
    std::vector<Weak<TouchPadBase>> pads_;
    std::vector<Connection> connections_;
};

}  // namespace Norq
