#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class UIText;

// A frame-rate readout, smoothed so that it can be read.
class FPS : public Component {
public:
    Weak<UIText> fpsText;
    float deltaTime = 0;

    void Update() override;
    // "FPS: 60 (16.7 ms)" for a smoothed frame time in seconds.
    static std::string Format(float deltaTime);
};

}  // namespace Norq
