#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/UIImage.h"

namespace Norq {

// Bobs the image of its object up and down about where it was placed: amplitude units each way, at
// animationSpeed radians per second of game time.
class AnimateImage : public Component {
public:
    Weak<UIImage> targetImage;
    float animationSpeed = 2;
    float amplitude = 50;
    Vector3 initialPosition{};

    void Start() override;
    void Update() override;
};

}  // namespace Norq
