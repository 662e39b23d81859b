#pragma once
#include <string>

#include "core/SlotIcon.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"

namespace Norq {

class IconSpriteDeformerMesh;
class ReelMachine;
class SlotGroupBehavior;

// One symbol cell on a reel cylinder. It shows the motion-blurred picture of its symbol while it moves
// fast, and hosts the win animation and particles of the win show.
class SlotSymbol : public Component {
public:
    // Set by the cell template; looked up on the object when left empty.
    Weak<SpriteRenderer> sR;
    Weak<IconSpriteDeformerMesh> deformer;
    int defaultSortingOrder = 0;
    int defaultSortingLayerID = 0;

    SlotIconPtr Icon;
    int IconID = -1;
    // World units per second, measured every frame; pos is the world position where the cell last came
    // to rest (a turning drum gives the speed without it).
    float speed = 0;
    Weak<SlotGroupBehavior> Reel;
    Weak<ReelMachine> Slot;
    Weak<GameObject> particles;
    Weak<GameObject> wsb;
    Vector3 pos{};
    Vector3 oldPos{};

    Event<SlotSymbol*> WinShowEvent;
    Event<SlotSymbol*> WinShowCancelEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetIcon(SlotIconPtr icon, int iconID);
    void SetIcon(bool blur);
    SpritePtr GetSprite() const { return Icon ? Icon->iconSprite : nullptr; }
    void ShowSymbol();
    void HideSymbol();
    int GetSortingOrder() const;
    int GetSortingLayerID() const;
    void ShowParticles(bool activity, const Template& particlesPrefab);
    void ShowWinPrefab(const std::string& tag);
    void DestroyWinObject();
    std::string ToString() const;

private:
    void SetSymbolVisible(bool visible);
    // The picture shown last, so that a frame without change touches no renderer.
    SpritePtr shown_;
    // The last update found the reel at rest and left pos as it was.
    bool resting_ = false;
};

}  // namespace Norq
