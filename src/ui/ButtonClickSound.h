#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIButton.h"

namespace Norq {

// Plays a click when its button is clicked: its own clip, or the sound manager's shared one.
class ButtonClickSound : public Component {
public:
    AudioClipPtr clickSound;
    Weak<UIButton> b;

    void Start() override;
    void OnDestroy() override;
    void ClickSound();
};

}  // namespace Norq
