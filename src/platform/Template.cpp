/*
 * Creates the named object under its parent first, then has the stored recipe fill it.
 */
#include "platform/Template.h"

#include "platform/GameObject.h"

namespace Norq {

GameObject* Template::Instantiate(GameObject* parent) const {
    if (!build) return nullptr;
    GameObject* g = GameObject::Create(name.empty() ? "GameObject" : name, parent);
    build(*g);
    return g;
}

}  // namespace Norq
