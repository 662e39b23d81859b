#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace Norq {

// Sets the music of its scene when the scene starts.
class StartMusic : public Component {
public:
    AudioClipPtr startClip;

    void Start() override;
};

}  // namespace Norq
