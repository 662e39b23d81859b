/*
 * Moves a component between live and not live and ties its routines to that state. SetEnabled runs
 * the lifecycle hooks, while StartCoroutine and the stop calls pass to the engine's scheduler with
 * this component as owner. Stopping does nothing once the engine is gone.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform;
}
const std::string& Component::name() const {
    return owner_->name;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; no hook runs.
    if (!owner_ || !owner_->activeInHierarchy() || !IsAlive()) return;
    if (value && !live_) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Set before OnEnable so that the hook already sees an active component and can start
        // routines.
        live_ = true;
        OnEnable();
    } else if (!value && live_) {
        live_ = false;
        StopAllCoroutines();
        OnDisable();
    }
}

RoutineScheduler::Id Component::StartCoroutine(Routine routine) {
    // Awake runs just before OnEnable: a routine started there belongs to the enabling under way.
    const bool enabling = awoken_ && enabled_ && IsAlive() && owner_ && owner_->activeInHierarchy();
    if (!isActiveAndEnabled() && !enabling) {
        if (!routine.Done()) Log::Warning("Routine not started: " + name() + " is not active");
        // 0 means no routine, and StopCoroutine and IsRoutineRunning accept it harmlessly.
        return 0;
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineScheduler::Id id) {
    if (id && Engine::Exists()) Engine::Current().Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (Engine::Exists()) Engine::Current().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineScheduler::Id id) const {
    return id && Engine::Exists() && Engine::Current().Routines().IsRunning(id);
}

}  // namespace Norq
