/*
 * Holds the switch in the running engine, loads it from the store on first use and sends both
 * setters through Change.
 */
#include "ui/TurboSetting.h"

#include <optional>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace Norq {

namespace {
struct TurboState {
    std::optional<bool> on;
    Event<bool> changed;
};

TurboState& State() {
    return Engine::Current().Service<TurboState>();
}

void Change(bool on, bool store) {
    TurboState& s = State();
    const bool was = TurboSetting::On();
    // Assigned before the event, so a listener that calls On gets the new state.
    s.on = on;
    // Written even when nothing changes: after SetForRun(true), Set(true) stores 1 without raising
    // the event.
    if (store) SettingsStore::SetInt(TurboSetting::kKey, on ? 1 : 0);
    if (was != on) s.changed(on);
}
}  // namespace

bool TurboSetting::On() {
    if (!Engine::Exists()) return false;
    TurboState& s = State();
    if (!s.on) s.on = SettingsStore::GetInt(kKey, 0) != 0;
    return *s.on;
}

void TurboSetting::Set(bool on) {
    Change(on, true);
}

void TurboSetting::SetForRun(bool on) {
    Change(on, false);
}

float TurboSetting::TimeFactor() {
    return On() ? kTurboTimeFactor : 1.0f;
}

Event<bool>& TurboSetting::ChangeTurboEvent() {
    return State().changed;
}

}  // namespace Norq
