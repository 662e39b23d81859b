#include "widgets/DelayDestroy.h"

#include "platform/GameObject.h"

namespace Norq {

void DelayDestroy::Awake() {
    Destroy(gameObject(), time > 0 ? time : 0);
}

}  // namespace Norq
