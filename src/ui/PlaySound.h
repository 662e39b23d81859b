#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace Norq {

// A clip to play on demand (bound to a button or an animation) after a delay.
class PlaySound : public Component {
public:
    AudioClipPtr clip;
    float delay = 0;

    void OnValidate() override;
    void PlayClip();
};

}  // namespace Norq
