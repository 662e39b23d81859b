/*
 * Holds a sorting layer and order and copies both to the renderer through Refresh, which Start and
 * the setters call once the values are valid. A negative order becomes 0 and an unknown layer
 * becomes the first one.
 */
#include "widgets/SpriteText.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "widgets/SortingLayers.h"

namespace Norq {

void SpriteText::OnValidate() {
    sortingOrder = std::max(sortingOrder, 0);
}

void SpriteText::SetSortingOrder(int order) {
    sortingOrder = std::max(order, 0);
    Refresh();
}

void SpriteText::SetSortingLayerID(int id) {
    sortingLayerID = SortingLayers::IsValid(id) ? id : SortingLayers::FirstId();
    Refresh();
}

void SpriteText::Start() {
    OnValidate();
    if (!SortingLayers::IsValid(sortingLayerID)) sortingLayerID = SortingLayers::FirstId();
    Refresh();
}

void SpriteText::Refresh() {
    // Looked up again whenever the weak reference is empty; without a renderer the values just
    // wait here.
    if (!rend && gameObject()) rend = GetComponent<Renderer>();
    if (Renderer* r = rend.get()) {
        r->sortingLayerID = sortingLayerID;
        r->sortingOrder = sortingOrder;
    }
}

}  // namespace Norq
