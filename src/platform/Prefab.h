#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/GameObject.h"

namespace Norq {

// A template: a named builder that creates an object tree. Copies are made with Instantiate, under a
// parent or as a root of the active scene. An empty template instantiates nothing.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : state_(std::make_shared<State>(State{std::move(name), std::move(builder)})) {}

    explicit operator bool() const { return state_ && state_->builder; }
    const std::string& name() const {
        static const std::string none;
        return state_ ? state_->name : none;
    }

    GameObject* Instantiate(GameObject* parent = nullptr) const {
        if (!*this) return nullptr;
        GameObject* root = GameObject::Create(state_->name, parent);
        state_->builder(*root);
        return root;
    }

    bool operator==(const Prefab& o) const { return state_ == o.state_; }

private:
    struct State {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const State> state_;
};

}  // namespace Norq
