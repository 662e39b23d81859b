#pragma once
#include "platform/Component.h"

namespace Norq {

// Scales its object for the screen's width-to-height ratio, so that a layout made for baseRatio keeps
// fitting. Height_Width blends between keeping the width (0: a narrower screen shrinks the object in
// proportion) and keeping the height (1: a wider screen enlarges it in proportion). With useLerpScale
// the scale runs on a straight line instead: 1 at baseRatio, lerpScale at lerpRatio.
class SceneScaler : public Component {
public:
    float baseRatio = 0.75f;
    float Height_Width = 1;
    float additionalScale = 1;
    bool useLerpScale = false;
    float lerpRatio = 1;
    float lerpScale = 1;
    bool debug = false;

    float currRatio = 0;
    int width = 0;
    int height = 0;
    float sc = 1;
    float baseRatioOld = 0;
    float Height_WidthOld = 0;
    float additionalScaleOld = 1;
    float lerpRatioOld = 1;
    float lerpScaleOld = 1;

    void OnValidate() override;
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

    // The scale without useLerpScale, for a screen of ratio currRatio.
    static float BaseScale(float currRatio, float baseRatio, float heightWidth, float additionalScale);

private:
    void Refresh();
};

}  // namespace Norq
