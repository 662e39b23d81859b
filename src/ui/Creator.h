#pragma once
#include <functional>
#include <string>

#include "platform/Math3D.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Norq {

class GameObject;
class SpriteRenderer;

// Scene objects made by code: single sprites and copies of templates. Every form places the new
// object the same way: under a parent it first takes the parent's world scale as its own and is then
// attached keeping its world placement (so it shows at the size it was made for); then it moves to
// the given world position. Without a parent it stays a root of the scene. An empty template makes
// nothing.
class Creator {
public:
    static SpriteRenderer* CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position);
    static SpriteRenderer* CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position,
                                        int sortingOrder);
    static SpriteRenderer* CreateSprite(GameObject* parent, const SpritePtr& sprite, Vector3 position,
                                        int sortingLayerID, int sortingOrder);
    // An empty material keeps the renderer's default.
    static SpriteRenderer* CreateSprite(GameObject* parent, const SpritePtr& sprite,
                                        const std::string& material, Vector3 position, int sortingLayerID,
                                        int sortingOrder);

    // With destroyTime > 0 the copy is destroyed after that many seconds of game time.
    static GameObject* InstantiatePrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                         float destroyTime);
    // Every sprite renderer of the copy, inactive parts included, gets the layer and order.
    static GameObject* InstantiatePrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                         int sortingLayer, int sortingOrder);
    // The copy's own sprite renderer gets sortingOrder. When the copy carries an AnimCallBack, the end of
    // its animation destroys the copy (with destroyAfterPlay) and then calls completeCallback; without
    // one, or without a template, completeCallback is called at once.
    static GameObject* InstantiateAnimPrefab(const Template& prefab, GameObject* parent, Vector3 position,
                                             int sortingOrder, bool destroyAfterPlay,
                                             std::function<void()> completeCallback);
};

}  // namespace Norq
