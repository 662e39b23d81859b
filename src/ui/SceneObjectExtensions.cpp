/*
 * Collects an object's living descendants by recursion; a null object adds nothing, and a
 * destroyed child is skipped with everything below it.
 */
#include "ui/SceneObjectExtensions.h"

namespace Norq {

void SceneObjectExtensions::GetChilds(const GameObject* g, std::vector<GameObject*>& gList) {
    if (!g) return;
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* child = g->GetChild(i);
        if (!child->IsAlive()) continue;
        gList.push_back(child);
        GetChilds(child, gList);
    }
}

}  // namespace Norq
