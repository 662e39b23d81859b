/*
 * Relays game events through a hub fetched from the current engine. Typed events carry spins,
 * wins, coin wins and jackpot changes; common events are looked up by id and pass a JSON string to
 * the handlers registered for it. Registrations are shared objects, so a removal can reach a raise
 * that is already running.
 */
#include "progression/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"

namespace Norq {

struct GameEvents::Hub {
    Event<std::string, std::int64_t> winCoins;
    Event<std::string> win;
    Event<std::string> spin;
    Event<std::string, std::string, std::int64_t> changeJackpot;
    std::map<std::string, HandlerList> commonHandlers;
};

GameEvents::Hub& GameEvents::H() {
    return Engine::Current().Service<Hub>();
}

Event<std::string, std::int64_t>& GameEvents::WinCoinsEvent() {
    return H().winCoins;
}
Event<std::string>& GameEvents::WinEvent() {
    return H().win;
}
Event<std::string>& GameEvents::SpinEvent() {
    return H().spin;
}
Event<std::string, std::string, std::int64_t>& GameEvents::ChangeJackpotEvent() {
    return H().changeJackpot;
}

void GameEvents::RaiseSpin(const std::string& machineId) {
    if (SpinEvent().HasListeners()) SpinEvent().Invoke(machineId);
}

void GameEvents::RaiseWin(const std::string& machineId) {
    if (WinEvent().HasListeners()) WinEvent().Invoke(machineId);
}

void GameEvents::RaiseWinCoins(const std::string& machineId, std::int64_t coins) {
    if (WinCoinsEvent().HasListeners()) WinCoinsEvent().Invoke(machineId, coins);
}

void GameEvents::RaiseChangeJackpot(const std::string& machineId, const std::string& jpName,
                                    std::int64_t amount) {
    if (ChangeJackpotEvent().HasListeners()) ChangeJackpotEvent().Invoke(machineId, jpName, amount);
}

std::map<std::string, GameEvents::HandlerList>& GameEvents::CommonEventHandlersDict() {
    return H().commonHandlers;
}

void GameEvents::AddCommonEventHandler(const std::string& id, CommonEventHandler handler) {
    if (!handler) return;
    // The list for a new id is created by this lookup. A handler added twice gets two
    // registrations and runs twice.
    CommonEventHandlersDict()[id].push_back(std::make_shared<Registration>(Registration{std::move(handler)}));
}

void GameEvents::RemoveCommonEventHandler(const std::string& id, const CommonEventHandler& handler) {
    if (!handler) return;
    auto& dict = CommonEventHandlersDict();
    auto it = dict.find(id);
    if (it == dict.end()) return;
    auto& list = it->second;
    // Finds the first equal registration, so a handler added twice needs two removals.
    auto reg = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->handler == handler; });
    if (reg == list.end()) return;
    // A raise in progress may still hold this registration in its snapshot.
    (*reg)->removed = true;
    list.erase(reg);
}

void GameEvents::OnCommonEvent(const std::string& id, const std::string& jsonParam) {
    auto& dict = CommonEventHandlersDict();
    auto it = dict.find(id);
    if (it == dict.end() || it->second.empty()) return;
    // Handlers may add or remove others while they run, which would upset a loop over the live
    // list. The copy keeps the registrations alive; one removed midway is skipped by its flag, and
    // one added midway waits for the next raise.
    const HandlerList snapshot = it->second;
    for (const auto& reg : snapshot)
        if (!reg->removed) reg->handler(jsonParam);
}

}  // namespace Norq
