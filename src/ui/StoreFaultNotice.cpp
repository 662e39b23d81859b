/*
 * Turns the settings store's fault text into a log line and a message to the player.
 */
#include "ui/StoreFaultNotice.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "ui/IWindowManager.h"

namespace Norq {

bool StoreFaultNotice::ShowIfFaulty() {
    const std::string fault = SettingsStore::Fault();
    if (fault.empty()) return false;
    Log::Error("Progress cannot be saved: " + fault);
    // Without a window manager the fault is still logged and returned.
    if (IWindowManager* gui = IWindowManager::Instance()) gui->ShowMessage(caption, message, showTime, nullptr);
    return true;
}

}  // namespace Norq
