#pragma once
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace NorqFW {

// The click of the pointer as the pegs pass it.
class PointerBehavior : public Norq::Component {
public:
    Norq::AudioClipPtr pointerHit;
    Norq::Weak<Norq::AudioSource> audioSource;

    void Start() override;
    void Hithandler();
};

}  // namespace NorqFW
