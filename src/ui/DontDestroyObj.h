#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace Norq {

// Keeps its object (its root, for an object inside a tree) alive across scene loads.
class DontDestroyObj : public Component {
public:
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

}  // namespace Norq
