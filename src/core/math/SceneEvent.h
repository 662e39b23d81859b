#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace Norq {

// Actions that scene components offer to designer-bound event lists, by name. A component registers
// its actions at start; the registration ends with the returned connection.
class SceneActions {
public:
    [[nodiscard]] static Connection Register(const std::string& name, std::function<void()> action);
    // False when no live action has that name.
    static bool Invoke(const std::string& name);
    static bool Has(const std::string& name);
};

// A designer-bound list of reactions: the names of scene actions stored with the data (machine files
// write them as an array of strings), plus calls that code adds at run time. Copies share nothing.
class SceneEvent {
public:
    std::vector<std::string> persistentCalls;

    void AddListener(std::function<void()> call);
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return persistentCalls.empty() && listeners_.empty(); }
    // Runs the code listeners, then the named actions; a name without an action is logged and skipped.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace Norq
