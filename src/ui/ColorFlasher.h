#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

// Makes texts and pictures pulse. It remembers each element's colour when it is made and gives it
// back on Cancel, so a flash never leaves an element dimmed. The tweens run on gameObject; the owner
// cancels the flasher before it goes.
class ColorFlasher {
public:
    using GetColor = std::function<Color(Color recorded, float factor)>;

    ColorFlasher(GameObject* gameObject, const std::vector<TextMesh*>& textMeshes,
                 const std::vector<UIText*>& texts, const std::vector<SpriteRenderer*>& sprites,
                 const std::vector<UIImage*>& images, float period);
    ColorFlasher(const ColorFlasher&) = delete;
    ColorFlasher& operator=(const ColorFlasher&) = delete;
    // The running flash calls back into this object: it stops with it.
    ~ColorFlasher();

    // Alpha 1 -> 0 -> 1 once per period, until Cancel.
    void FlashingAlpha();
    void Flashing(GetColor getColor);
    void Cancel();
    void UpdateColor(float multiplier, const GetColor& getColor);

    bool useTM = false, useT = false, useS = false, useI = false;
    float period = 1;
    Color c;

private:
    template <class T>
    using Recorded = std::vector<std::pair<Weak<T>, Color>>;
    Weak<GameObject> gameObject_;
    Recorded<TextMesh> rendTM_;
    Recorded<UIText> rendT_;
    Recorded<SpriteRenderer> rendS_;
    Recorded<UIImage> rendI_;
    int tween_ = 0;
};

}  // namespace Norq
