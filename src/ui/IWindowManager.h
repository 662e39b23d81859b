#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Template.h"

namespace Norq {

// What the game asks of the scene's window manager. The window manager registers itself as the
// instance when it is created and leaves when it is destroyed; without one the callers skip their
// windows and messages quietly.
class IWindowManager {
public:
    virtual ~IWindowManager() { ClearInstance(this); }

    // The running engine's instance.
    static IWindowManager* Instance() { return Slot().instance; }
    static void SetInstance(IWindowManager* manager) { Slot().instance = manager; }
    // Leaves the instance alone unless it is this one (also when no engine runs any more).
    static void ClearInstance(const IWindowManager* manager) {
        if (!Engine::Exists()) return;
        if (auto* s = Engine::Current().FindService<InstanceSlot>(); s && s->instance == manager)
            s->instance = nullptr;
    }

    // A notice without buttons that closes itself after showTime seconds and then calls
    // completeCallBack (which may be empty). The first form uses the manager's own message window.
    virtual void ShowMessage(const std::string& caption, const std::string& message, float showTime,
                             std::function<void()> completeCallBack) = 0;
    virtual void ShowMessage(const Template& prefab, const std::string& caption, const std::string& message,
                             float showTime, std::function<void()> completeCallBack) = 0;
    // Opens a window made from the template (nothing for an empty template).
    virtual void ShowPopUp(const Template& prefab) = 0;
    // True while no window is open (windows closing count as open until they are gone).
    virtual bool HasNoPopUp() const = 0;
    // Whether an open window has this description.
    virtual bool HasPopUpWindow(const std::string& description) const = 0;
    // The description the windows made from this template carry.
    virtual std::string PopUpDescription(const Template& prefab) const { return prefab.name; }

private:
    struct InstanceSlot {
        IWindowManager* instance = nullptr;
    };
    static InstanceSlot& Slot() { return Engine::Current().Service<InstanceSlot>(); }
};

}  // namespace Norq
