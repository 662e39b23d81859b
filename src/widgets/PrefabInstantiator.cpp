/*
 * Instantiates a template with this object passed as the parent.
 */
#include "widgets/PrefabInstantiator.h"

#include "platform/GameObject.h"

namespace Norq {

GameObject* PrefabInstantiator::InstantiatePrefab() {
    return prefab ? prefab.Instantiate(gameObject()) : nullptr;
}

}  // namespace Norq
