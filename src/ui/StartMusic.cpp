/*
 * Hands startClip to the sound manager, or does nothing without one.
 */
#include "ui/StartMusic.h"

#include "ui/SoundMaster.h"

namespace Norq {

void StartMusic::Start() {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetMusicAndPlay(startClip);
}

}  // namespace Norq
