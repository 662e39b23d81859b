#pragma once
#include <string>

namespace Norq {

template <class T>
class StateMachine;

// Base of every state of a StateMachine<T>; T is the owner the states act on. The base versions of
// the virtual steps do nothing, so a state overrides only what it reacts to.
template <class T>
class State {
public:
    State(T* stateObject, StateMachine<T>* stateMachine) : stateObject(stateObject), stateMachine(stateMachine) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual std::string ToString() const { return "State"; }
    // oldState is null when the machine starts in this state.
    virtual void EnterFrom(State<T>* oldState) { (void)oldState; }
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void ExitTo(State<T>* newState) { (void)newState; }
    void DisplayOnUI() {}

    T* stateObject;
    StateMachine<T>* stateMachine;
    bool dLog = true;
    // The active inner state, for states that choose one on entry.
    State<T>* subState = nullptr;
};

}  // namespace Norq
