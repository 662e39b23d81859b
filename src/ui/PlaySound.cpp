/*
 * Passes the clip and its delay to the SoundMaster; without one, nothing plays.
 */
#include "ui/PlaySound.h"

#include <algorithm>

#include "ui/SoundMaster.h"

namespace Norq {

void PlaySound::OnValidate() {
    delay = std::max(0.0f, delay);
}

void PlaySound::PlayClip() {
    if (SoundMaster* s = SoundMaster::Instance()) s->PlayClip(delay, clip);
}

}  // namespace Norq
