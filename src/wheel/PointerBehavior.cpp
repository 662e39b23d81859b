/*
 * Loads the hit clip into the object's audio source at Start and plays it when PointerAnimator
 * reports a peg.
 */
#include "wheel/PointerBehavior.h"

#include "platform/GameObject.h"
#include "ui/SoundMaster.h"

namespace NorqFW {

using namespace Norq;

void PointerBehavior::Start() {
    audioSource = GetComponent<AudioSource>();
    AudioSource* s = audioSource.get();
    if (!s || !pointerHit) return;
    SoundMaster* sound = SoundMaster::Instance();
    s->volume = sound ? sound->Volume() : 1;
    s->clip = pointerHit;
}

void PointerBehavior::Hithandler() {
    SoundMaster* sound = SoundMaster::Instance();
    AudioSource* s = audioSource.get();
    // A click still sounding is left to finish, so quick pegs do not restart it.
    if (sound && sound->SoundOn() && pointerHit && s && !s->isPlaying()) s->Play();
}

}  // namespace NorqFW
