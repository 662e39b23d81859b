#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

// One interface element of a window that fades: its picture and its text share one alpha, scaled
// from the alpha the element had when the window first faded in.
class FaderObject {
public:
    Weak<UIImage> image;
    Weak<UIText> text;
    Weak<GameObject> gOb;
    float initAlpha = 1;
    bool isInitActiv = true;
    float currAlpha = 1;

    FaderObject() = default;
    explicit FaderObject(GameObject* gameObject);

    void SetAlpha(float alpha);
    void SetAlphaK(float multiplier) { SetAlpha(initAlpha * multiplier); }
    void SetInitState();
    void SetActive(bool activity);
    static float GetAlpha(const UIImage* image);
    static float GetAlpha(const UIText* text);
    float GetCurrAlpha() const { return currAlpha; }
};

// The faded elements of a window: every object of the trees it was built from (depth first), and
// the roots of those trees, which alone are switched on and off.
class FaderObjectsRec {
public:
    std::vector<FaderObject> fObjects;
    std::vector<FaderObject> parents;

    FaderObjectsRec() = default;
    explicit FaderObjectsRec(GameObject* root);

    void Add(const FaderObjectsRec& other);
    void SetAlpha(float alpha);
    void SetAlphaK(float multiplier);
    void SetInitState();
    void SetActive(bool activity);

private:
    void Collect(GameObject* g);
};

}  // namespace Norq
