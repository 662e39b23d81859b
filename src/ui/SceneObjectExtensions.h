#pragma once
#include <type_traits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

class SceneObjectExtensions {
public:
    // Appends every descendant of g, active or not, depth first: a child, its descendants, then the
    // next child. Objects already destroyed this frame are left out.
    static void GetChilds(const GameObject* g, std::vector<GameObject*>& gList);

    // Where target's centre sits in the space of parent (null: the world): through the interface frames
    // when both live on a canvas (anchors place elements there, not the transforms alone), else through
    // the scene transforms.
    static Vector3 PositionIn(const GameObject* parent, const GameObject* target);

    template <class T>
    static T* GetOrAddComponent(GameObject* child) {
        return child ? child->GetOrAddComponent<T>() : nullptr;
    }

    // Components that implement an interface (an abstract class). Asking for a concrete type is a
    // caller's mistake: it is logged and finds nothing, so the game goes on. The searches in children
    // skip inactive objects, like the component look-ups they stand on.
    template <class T>
    static T* GetInterface(const GameObject* g) {
        return InterfaceLookup<T, T*>(g, [](const auto* o) { return o->template GetComponent<T>(); });
    }
    template <class T>
    static std::vector<T*> GetInterfaces(const GameObject* g) {
        return InterfaceLookup<T, std::vector<T*>>(
            g, [](const auto* o) { return o->template GetComponents<T>(); });
    }
    template <class T>
    static T* GetInterfaceInChildren(const GameObject* g) {
        return InterfaceLookup<T, T*>(g,
                                      [](const auto* o) { return o->template GetComponentInChildren<T>(); });
    }
    template <class T>
    static std::vector<T*> GetInterfacesInChildren(const GameObject* g) {
        return InterfaceLookup<T, std::vector<T*>>(
            g, [](const auto* o) { return o->template GetComponentsInChildren<T>(); });
    }

private:
    template <class T, class Result, class Find>
    static Result InterfaceLookup(const GameObject* g, Find find) {
        if constexpr (!std::is_abstract_v<T>) {
            Log::Error("Specified type is not an interface!");
            return Result{};
        } else {
            return g ? find(g) : Result{};
        }
    }
};

}  // namespace Norq
