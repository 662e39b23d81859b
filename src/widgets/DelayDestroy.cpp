/*
 * Schedules its object's removal, counting from Awake.
 */
#include "widgets/DelayDestroy.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Norq {

void DelayDestroy::Awake() {
    createdAt_ = Time::time();
}

void DelayDestroy::Start() {
    // With time 1 and Start 0.2 s after Awake, 0.8 s are left.
    const double left = createdAt_ + std::max(time, 0.0f) - Time::time();
    Destroy(gameObject(), static_cast<float>(std::max(left, 0.0)));
}

}  // namespace Norq
