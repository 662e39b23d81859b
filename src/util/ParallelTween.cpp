#include "util/ParallelTween.h"

#include <utility>
#include <vector>

namespace Norq {

struct ParallelTween::State {
    std::vector<TweenAction> seqL;
    int count = 0;
    int ended = 0;
};

ParallelTween::ParallelTween() : s_(std::make_shared<State>()) {}

void ParallelTween::Add(TweenAction tA) {
    // An empty step could never continue, so counting it would keep the group from completing.
    if (!tA) return;
    s_->seqL.push_back(std::move(tA));
    ++s_->count;
}

void ParallelTween::Start(std::function<void()> completeAction) {
    std::shared_ptr<State> st = s_;
    if (st->seqL.empty()) {
        if (completeAction) completeAction();
        return;
    }
    auto done = std::make_shared<std::function<void()>>(std::move(completeAction));
    // A step may add steps or drop the last handle while it starts; walk a copy.
    const std::vector<TweenAction> steps = st->seqL;
    for (const TweenAction& step : steps) {
        step([st, done] {
            if (++st->ended == st->count && *done) (*done)();
        });
    }
}

}  // namespace Norq
