#include "core/math/SceneEvent.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq {

namespace {
struct ActionMap {
    std::map<std::string, std::unique_ptr<Event<>>> actions;
};

// The named actions of the running engine's scenes.
std::map<std::string, std::unique_ptr<Event<>>>& Actions() {
    return Engine::Current().Service<ActionMap>().actions;
}
}  // namespace

Connection SceneActions::Register(const std::string& name, std::function<void()> action) {
    auto& slot = Actions()[name];
    if (!slot) slot = std::make_unique<Event<>>();
    return slot->Connect(std::move(action));
}

bool SceneActions::Has(const std::string& name) {
    auto it = Actions().find(name);
    return it != Actions().end() && it->second->HasListeners();
}

bool SceneActions::Invoke(const std::string& name) {
    auto it = Actions().find(name);
    if (it == Actions().end() || !it->second->HasListeners()) return false;
    it->second->Invoke();
    return true;
}

void SceneEvent::AddListener(std::function<void()> call) {
    if (call) listeners_.push_back(std::move(call));
}

void SceneEvent::Invoke() const {
    // Copies, so that a listener that changes this list does not pull the ground from under the loop.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l();
    const auto names = persistentCalls;
    for (const auto& n : names)
        if (!SceneActions::Invoke(n)) Log::Warning("Scene action not found : " + n);
}

}  // namespace Norq
