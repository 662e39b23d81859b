/*
 * Builds sprites and template copies in code and puts them in the scene through one shared helper,
 * Place. The CreateSprite forms build on each other, each adding one renderer setting to the
 * simpler form. The InstantiatePrefab and InstantiateAnimPrefab forms start from Copy and differ
 * in what they do afterwards: timed destruction, sorting of the renderers, or an end-of-animation
 * hook.
 */
#include "ui/Creator.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "ui/AnimCallBack.h"

namespace Norq {

namespace {
// The order matters: the scale is set while the object is still a root, so attaching with the
// world placement kept turns it into a local scale of about 1. Under a parent of world scale 2,
// the object takes 2 and ends with local scale 1. The position comes last because it is given in
// world space.
void Place(GameObject* g, GameObject* parent, Vector3 position) {
    if (parent) {
        g->transform.localScale = parent->transform.lossyScale();
        g->SetParent(parent, true);
    }
    g->transform.SetPosition(position);
}

GameObject* Copy(const Template& prefab, GameObject* parent, Vector3 position) {
    // The copy is made as a root, which Place relies on. Under a parent, Place replaces the scale
    // the template gave it.
    GameObject* copy = prefab.Instantiate(nullptr);
    if (copy) Place(copy, parent, position);
    return copy;
}
}  // namespace

SpriteRenderer* Creator::CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position) {
    // A missing or unnamed sprite still yields an object, named "Sprite".
    GameObject* g = GameObject::Create(sprite && !sprite->name.empty() ? sprite->name : "Sprite");
    auto* renderer = g->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    Place(g, parent, position);
    return renderer;
}

SpriteRenderer* Creator::CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position,
                                      int sortingOrder) {
    SpriteRenderer* renderer = CreateSprite(parent, sprite, position);
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

SpriteRenderer* Creator::CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position,
                                      int sortingLayerID, int sortingOrder) {
    SpriteRenderer* renderer = CreateSprite(parent, sprite, position, sortingOrder);
    renderer->sortingLayerID = sortingLayerID;
    return renderer;
}

SpriteRenderer* Creator::CreateSprite(GameObject* parent, const SpritePtr& sprite,
                                      const std::string& material, Vector3 position, int sortingLayerID,
                                      int sortingOrder) {
    SpriteRenderer* renderer = CreateSprite(parent, sprite, position, sortingLayerID, sortingOrder);
    if (!material.empty()) renderer->material = material;
    return renderer;
}

GameObject* Creator::InstantiatePrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                       float destroyTime) {
    GameObject* copy = Copy(prefab, parent, position);
    // With zero or less the copy stays until someone else destroys it.
    if (copy && destroyTime > 0) Destroy(copy, destroyTime);
    return copy;
}

GameObject* Creator::InstantiatePrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                       int sortingLayer, int sortingOrder) {
    GameObject* copy = Copy(prefab, parent, position);
    if (!copy) return nullptr;
    for (SpriteRenderer* r : copy->GetComponentsInChildren<SpriteRenderer>(true)) {
        r->sortingLayerID = sortingLayer;
        r->sortingOrder = sortingOrder;
    }
    return copy;
}

GameObject* Creator::InstantiateAnimPrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                           int sortingOrder, bool destroyAfterPlay,
                                           std::function<void()> completeCallback) {
    GameObject* copy = Copy(prefab, parent, position);
    if (!copy) {
        // The callback runs on this path too, so a caller that waits for the end of the animation
        // is not left hanging.
        if (completeCallback) completeCallback();
        return nullptr;
    }
    if (auto* r = copy->GetComponent<SpriteRenderer>()) r->sortingOrder = sortingOrder;
    auto* hook = copy->GetComponent<AnimCallBack>();
    if (!hook) {
        if (completeCallback) completeCallback();
        return copy;
    }
    // The hook keeps the copy weakly, since it is stored on a component of that same copy. It is
    // not cleared after running, so each EndCallBack call runs completeCallback again.
    hook->SetEndCallBack(
        [self = Weak<GameObject>(copy), destroyAfterPlay, done = std::move(completeCallback)] {
            if (destroyAfterPlay) Destroy(self.get());
            if (done) done();
        });
    return copy;
}

}  // namespace Norq
