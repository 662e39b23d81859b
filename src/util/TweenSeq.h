#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Norq {

// One step of a composed animation: it starts its work and calls the "continue" callback it receives
// when that work is done.
using TweenAction = std::function<void(std::function<void()>)>;

// Steps run one after another. A TweenSeq is a handle: copies share one sequence, and a started
// sequence keeps itself alive until its last step has continued, so a local one may go out of scope.
class TweenSeq {
public:
    using StepId = std::uint64_t;

    TweenSeq();

    // Returns the step's id for Remove().
    StepId Add(TweenAction tweenAction);
    void Remove(StepId step);
    void Clear();
    // Replaces the callback that runs when the sequence completes (every repetition for StartCycle).
    void OnComplete(std::function<void()> complCallBack);
    void Start();
    // Repeats the steps until Break().
    void StartCycle();
    // Stops the running sequence (a step that finishes later continues nothing) and drops its steps.
    void Break();
    bool IsComplete() const;

private:
    struct State;
    struct Run;
    static void RunStep(const std::shared_ptr<State>& st, const std::shared_ptr<Run>& run, std::size_t k);
    static void Continue(std::shared_ptr<State> st, std::shared_ptr<Run> run, std::size_t k);
    void Begin(bool cycle);

    std::shared_ptr<State> s_;
};

}  // namespace Norq
