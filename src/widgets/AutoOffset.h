#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"

namespace Norq {

// Shifts its object on a straight line of the screen's width-to-height ratio: not at all at baseRatio,
// by lerpOffset at lerpRatio, and on beyond both.
class AutoOffset : public Component {
public:
    float baseRatio = 0.75f;
    float lerpRatio = 1;
    Vector2 lerpOffset{};
    bool debug = false;

    float currRatio = 0;
    int width = 0;
    int height = 0;
    Vector2 currentLerpOffset{};
    float baseRatioOld = 0;
    float lerpRatioOld = 1;
    Vector2 lerpOffsetOld{};

    void OnValidate() override;
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Norq
