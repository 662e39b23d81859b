/*
 * Runs a spin through one of four sub-states, which are built once with the machine's own pointers
 * and reused for every spin. EnterFrom chooses one from the controls and passes the entry on;
 * ExitTo passes the exit on and clears the choice. Sub-states share the outer state machine, so
 * they can change the machine's state directly.
 */
#include "spin/SpinState.h"

#include "platform/Log.h"
#include "spin/AutoSpinState.h"
#include "spin/EndLessSpinState.h"
#include "spin/FreeSpinState.h"
#include "spin/NormalSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

SpinState::SpinState(SlotController* stateObject, StateMachine<SlotController>* stateMachine)
    : State(stateObject, stateMachine),
      normalSpinState(std::make_unique<NormalSpinState>(stateObject, stateMachine)),
      freeSpinState(std::make_unique<FreeSpinState>(stateObject, stateMachine)),
      autoSpinState(std::make_unique<AutoSpinState>(stateObject, stateMachine)),
      endLessSpinState(std::make_unique<EndLessSpinState>(stateObject, stateMachine)) {}

// Defined here because destroying the unique_ptr members needs the complete sub-state types, which
// the header only declares.
SpinState::~SpinState() = default;

std::string SpinState::ToString() const {
    return subState ? subState->ToString() : "SpinState";
}

// Without controls the spin is a normal one.
void SpinState::EnterFrom(State<SlotController>* oldState) {
    State::EnterFrom(oldState);
    const SlotControls* c = stateObject->controls.get();
    if (c && c->HasFreeSpin())
        subState = freeSpinState.get();
    else if (c && c->Auto())
        subState = autoSpinState.get();
    else if (c && c->UseManualStop())
        subState = endLessSpinState.get();
    else
        subState = normalSpinState.get();
    if (dLog && Log::MinLevel() <= LogLevel::Info) Log::Info("Spin Substate: " + subState->ToString());
    // The sub-state may leave the spin state again from its own entry; do not touch it afterwards.
    State<SlotController>* chosen = subState;
    chosen->EnterFrom(oldState);
}

// This can run while the sub-state's EnterFrom is still on the stack. subState is null between
// spins, and ToString then falls back to the plain name.
void SpinState::ExitTo(State<SlotController>* newState) {
    State::ExitTo(newState);
    if (subState) subState->ExitTo(newState);
    subState = nullptr;
}

}  // namespace Norq
