#pragma once
#include "spin/State.h"

namespace Norq {

// A plain state machine. A state may change the state again from its own EnterFrom: the nested change
// runs to its end before the outer one returns, and because the current state is assigned before
// EnterFrom runs, the nested ExitTo is called on the state that was being entered.
template <class T>
class StateMachine {
public:
    State<T>* CurrentState() const { return currentState_; }
    void SetCurrentState(State<T>* state) { currentState_ = state; }

    void Initialize(State<T>* startingState) {
        currentState_ = startingState;
        if (startingState) startingState->EnterFrom(nullptr);
    }

    // No check that the new state differs from the current one: re-entering a state runs its exit and
    // entry again.
    void ChangeState(State<T>* newState) {
        State<T>* oldState = currentState_;
        if (oldState) oldState->ExitTo(newState);
        currentState_ = newState;
        if (newState) newState->EnterFrom(oldState);
    }

private:
    State<T>* currentState_ = nullptr;
};

}  // namespace Norq
