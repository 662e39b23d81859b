#pragma once
#include <functional>
#include <string>

namespace Norq {

class GameObject;

// A named recipe that builds an object tree: the engine's form of a reusable scene template. Making a
// copy creates a fresh object named after the template under the parent and lets the recipe fill it.
// An empty template (no recipe) makes nothing.
struct Template {
    using Builder = std::function<void(GameObject& root)>;

    std::string name;
    Builder build;

    Template() = default;
    Template(std::string n, Builder b) : name(std::move(n)), build(std::move(b)) {}

    explicit operator bool() const { return static_cast<bool>(build); }
    // The new object, or null for an empty template. Without a parent it becomes a root of the scene.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    template <class T>
    T* Instantiate(GameObject* parent = nullptr) const;
};

}  // namespace Norq

#include "platform/GameObject.h"

namespace Norq {
template <class T>
T* Template::Instantiate(GameObject* parent) const {
    GameObject* g = Instantiate(parent);
    return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace Norq
