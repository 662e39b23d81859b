#include "util/TweenSeq.h"

#include <algorithm>

namespace Norq {

struct TweenSeq::State {
    std::vector<std::pair<StepId, TweenAction>> seqL;
    std::function<void()> fullComplete;
    std::function<void()> complCallBack;
    bool breakSeq = false;
    bool isComplete = false;
    StepId nextStepId = 1;
    // Each start begins a new run; continue callbacks of an earlier run do nothing.
    std::uint64_t run = 0;
};

// The chain of one start: the steps as they were when it started, so that changing the list while it
// runs cannot pull a step from under a running chain.
struct TweenSeq::Run {
    std::vector<TweenAction> callBackL;
    std::uint64_t number = 0;
    bool cycle = false;
};

TweenSeq::TweenSeq() : s_(std::make_shared<State>()) {}

TweenSeq::StepId TweenSeq::Add(TweenAction tweenAction) {
    const StepId id = s_->nextStepId++;
    s_->seqL.emplace_back(id, std::move(tweenAction));
    return id;
}

void TweenSeq::Remove(StepId step) {
    std::erase_if(s_->seqL, [step](const auto& p) { return p.first == step; });
}

void TweenSeq::Clear() {
    s_->seqL.clear();
}

void TweenSeq::OnComplete(std::function<void()> complCallBack) {
    s_->complCallBack = std::move(complCallBack);
}

bool TweenSeq::IsComplete() const {
    return s_->isComplete;
}

void TweenSeq::Start() {
    Begin(false);
}

void TweenSeq::StartCycle() {
    Begin(true);
}

void TweenSeq::Begin(bool cycle) {
    std::shared_ptr<State> st = s_;
    st->breakSeq = false;
    st->isComplete = false;
    const std::uint64_t number = ++st->run;

    if (st->seqL.empty()) {
        // Nothing to run (or to repeat): the sequence is complete at once.
        st->isComplete = true;
        auto onDone = st->complCallBack;
        if (onDone) onDone();
        return;
    }

    auto run = std::make_shared<Run>();
    run->number = number;
    for (auto& [id, action] : st->seqL) run->callBackL.push_back(action);

    run->cycle = cycle;
    State* raw = st.get();
    // Only ever called from a continue callback, which holds the state.
    st->fullComplete = [raw] { raw->isComplete = true; };
    RunStep(st, run, 0);
}

void TweenSeq::RunStep(const std::shared_ptr<State>& st, const std::shared_ptr<Run>& run, std::size_t k) {
    // The step may drop the sequence's last handle or the run; keep what the step needs.
    TweenAction action = run->callBackL[k];
    action([st, run, k] { Continue(st, run, k); });
}

// By value: the continue callback that calls this may be destroyed while the chain goes on.
void TweenSeq::Continue(std::shared_ptr<State> st, std::shared_ptr<Run> run, std::size_t k) {
    if (st->breakSeq || st->run != run->number) return;
    if (k + 1 < run->callBackL.size()) {
        RunStep(st, run, k + 1);
        return;
    }
    // Copies: either callback may replace the other (or itself) while it runs.
    auto full = st->fullComplete;
    auto onDone = st->complCallBack;
    if (run->cycle)
        RunStep(st, run, 0);
    else if (full)
        full();
    if (onDone) onDone();
}

void TweenSeq::Break() {
    s_->breakSeq = true;
    s_->seqL.clear();
    s_->isComplete = true;
}

}  // namespace Norq
