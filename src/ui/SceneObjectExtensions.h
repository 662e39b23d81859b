#pragma once
#include <vector>

#include "platform/GameObject.h"

namespace Norq {

class SceneObjectExtensions {
public:
    // Appends every descendant of g, active or not, depth first: a child, its descendants, then the
    // next child. Objects already destroyed this frame are left out.
    static void GetChilds(const GameObject* g, std::vector<GameObject*>& gList);

    template <class T>
    static T* GetOrAddComponent(GameObject* child) {
        return child ? child->GetOrAddComponent<T>() : nullptr;
    }
};

}  // namespace Norq
