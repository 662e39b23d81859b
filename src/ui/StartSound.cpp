/*
 * Requests startClip from the sound manager, if there is one; validation lifts a negative delay to
 * zero.
 */
#include "ui/StartSound.h"

#include <algorithm>

#include "ui/SoundMaster.h"

namespace Norq {

void StartSound::OnValidate() {
    delay = std::max(0.0f, delay);
}

void StartSound::Start() {
    if (SoundMaster* s = SoundMaster::Instance()) s->PlayClip(delay, startClip);
}

}  // namespace Norq
