#pragma once
#include <functional>
#include <string>

#include "platform/Template.h"

namespace Norq {

// What the game asks of the scene's window manager. The window manager registers itself as the
// instance when it is created and leaves when it is destroyed; without one the callers skip their
// windows and messages quietly.
class IWindowManager {
public:
    virtual ~IWindowManager() {
        if (instance_ == this) instance_ = nullptr;
    }

    static IWindowManager* Instance() { return instance_; }
    static void SetInstance(IWindowManager* manager) { instance_ = manager; }
    static void ClearInstance(const IWindowManager* manager) {
        if (instance_ == manager) instance_ = nullptr;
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
    static inline IWindowManager* instance_ = nullptr;
};

}  // namespace Norq
