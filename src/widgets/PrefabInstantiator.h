#pragma once
#include "platform/Component.h"
#include "platform/Template.h"

namespace Norq {

// Bound to a button or an event: makes a copy of a template under its own object.
class PrefabInstantiator : public Component {
public:
    Template prefab;
    // The copy, or null without a template.
    GameObject* InstantiatePrefab();
};

}  // namespace Norq
