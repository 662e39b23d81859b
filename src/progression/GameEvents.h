#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace Norq {

// A handler for a common event. std::function has no equality, so a handler carries an identity:
// copies of one CommonEventHandler are "the same handler" (they compare equal and one removal takes
// away one registration of any of them); two handlers made separately from the same callable differ.
// Keep the value you added to be able to remove it.
class CommonEventHandler {
public:
    using Callback = std::function<void(const std::string& jsonParam)>;

    CommonEventHandler() = default;
    explicit CommonEventHandler(Callback callback)
        : fn_(callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr) {}

    // An empty handler stands for a missing one; the hub ignores it.
    explicit operator bool() const { return fn_ != nullptr; }
    void operator()(const std::string& jsonParam) const {
        if (fn_) (*fn_)(jsonParam);
    }
    bool operator==(const CommonEventHandler& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<const Callback> fn_;
};

// The game-wide event hub: machines and jackpots report here, and listeners anywhere join without a
// reference to any machine. The events live as long as the running engine, across scene loads, so
// every listener must leave when it is destroyed (Component::Listen does that for components).
class GameEvents {
public:
    GameEvents() = delete;

    // (machine id, coins won by one spin) Whole coins in 64 bits: a large win reaches its listeners
    // as it was paid.
    static Event<std::string, std::int64_t>& WinCoinsEvent();
    // (machine id) a spin won: line, scatter or jackpot win.
    static Event<std::string>& WinEvent();
    // (machine id) a spin started.
    static Event<std::string>& SpinEvent();
    // (machine id, jackpot name, new amount)
    static Event<std::string, std::string, std::int64_t>& ChangeJackpotEvent();

    static void RaiseSpin(const std::string& machineId);
    static void RaiseWin(const std::string& machineId);
    static void RaiseWinCoins(const std::string& machineId, std::int64_t coins);
    static void RaiseChangeJackpot(const std::string& machineId, const std::string& jpName,
                                   std::int64_t amount);

    // Common events: an open extension point, handlers called with a string the hub never reads.
    static void AddCommonEventHandler(const std::string& id, CommonEventHandler handler);
    static void RemoveCommonEventHandler(const std::string& id, const CommonEventHandler& handler);
    // Handlers may add or remove handlers of the same id while they are called: the call walks the
    // registrations as they were when it began, skipping those removed meanwhile; those added
    // meanwhile are first called by the next raise.
    static void OnCommonEvent(const std::string& id, const std::string& jsonParam);

private:
    struct Registration {
        CommonEventHandler handler;
        bool removed = false;
    };
    using HandlerList = std::vector<std::shared_ptr<Registration>>;
    struct Hub;
    static Hub& H();
    static std::map<std::string, HandlerList>& CommonEventHandlersDict();
};

}  // namespace Norq
