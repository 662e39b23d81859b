#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class Renderer;

// Puts the renderer on its object (a text in the world, a sprite) on a sorting layer and order, so that
// a text drawn in the world shows over the sprites around it.
class SpriteText : public Component {
public:
    int sortingOrder = 0;
    int sortingLayerID = 0;
    Weak<Renderer> rend;

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);
    int SortingLayerID() const { return sortingLayerID; }
    void SetSortingLayerID(int id);

    void OnValidate() override;
    void Start() override;

private:
    void Refresh();
};

}  // namespace Norq
