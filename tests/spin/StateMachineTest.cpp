/*
 * Checks the order in which the state machine runs exit, assignment and entry, using states that
 * write each step into one list on their shared owner. Initialize enters the first state with no
 * predecessor and each ChangeState adds an exit and an entry, so comparing the whole list also
 * catches missing, extra or swapped calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spin/StateMachine.h"

using namespace Norq;

namespace {

struct Owner {
    std::vector<std::string> calls;
};

// Records its steps; optionally moves on to another state as soon as it is entered.
struct Recording : State<Owner> {
    Recording(Owner* o, StateMachine<Owner>* m, std::string n) : State(o, m), name(std::move(n)) {}
    std::string ToString() const override { return name; }
    void EnterFrom(State<Owner>* old) override {
        stateObject->calls.push_back(name + " enter from " + (old ? old->ToString() : "null"));
        // Runs after this entry is logged, so the nested change logs this state's exit next, as in
        // "Check enter from Idle", "Check exit to Spin". Two states that name each other as next
        // would recurse without end.
        if (next) stateMachine->ChangeState(next);
    }
    void ExitTo(State<Owner>* n) override { stateObject->calls.push_back(name + " exit to " + n->ToString()); }
    std::string name;
    State<Owner>* next = nullptr;
};

}  // namespace

TEST(StateMachineTest, ChangeRunsExitThenAssignsThenEnters) {
    Owner owner;
    StateMachine<Owner> machine;
    Recording a(&owner, &machine, "A"), b(&owner, &machine, "B");
    machine.Initialize(&a);
    machine.ChangeState(&b);
    machine.ChangeState(&b);  // the same state again runs exit and entry again
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A enter from null", "A exit to B", "B enter from A",
                                                     "B exit to B", "B enter from B"}));
}

TEST(StateMachineTest, ChangeFromInsideEntryExitsTheStateBeingEntered) {
    Owner owner;
    StateMachine<Owner> machine;
    Recording idle(&owner, &machine, "Idle"), check(&owner, &machine, "Check"), spin(&owner, &machine, "Spin");
    check.next = &spin;
    machine.Initialize(&idle);
    machine.ChangeState(&check);
    EXPECT_EQ(machine.CurrentState(), &spin);
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"Idle enter from null", "Idle exit to Check", "Check enter from Idle",
                                        "Check exit to Spin", "Spin enter from Check"}));
}
