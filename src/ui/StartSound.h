#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace Norq {

// Plays a clip once when its scene starts.
class StartSound : public Component {
public:
    AudioClipPtr startClip;
    float delay = 0;

    void OnValidate() override;
    void Start() override;
};

}  // namespace Norq
