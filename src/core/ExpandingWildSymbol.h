#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"

namespace Norq {

class SlotGroupBehavior;
class SlotSymbol;

// The picture laid over a reel whose cells all turned wild for one spin. It bounces in from nothing,
// swaps to its win animation while one of its reel's cells shows a win, and shrinks away when the
// next spin starts.
class ExpandingWildSymbol : public Component {
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kShrinkTime = 0.3f;

    Template winObjectPrefab;
    Weak<SlotGroupBehavior> sGB;
    std::vector<Weak<SlotSymbol>> wilds;
    Weak<GameObject> winObject;
    Weak<SpriteRenderer> sR;
    Vector3 sourceScale = Vector3::one();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CloseAndDestroy();
    void WinShowEventHandler(SlotSymbol* slotSymbol);
    void WinShowCancelEventHandler(SlotSymbol* slotSymbol);
    bool Closing() const { return closing_; }

private:
    void DestroyWinObject();
    void ScaleTo(float from, float to, float time, bool destroyAtEnd);
    bool closing_ = false;
};

}  // namespace Norq
