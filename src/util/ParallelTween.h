#pragma once
#include <functional>
#include <memory>

#include "util/TweenSeq.h"

namespace Norq {

// Steps run side by side; the completion runs once, when the last of them has continued. A handle like
// TweenSeq: copies share one group, and a started group lives until it completes.
class ParallelTween {
public:
    ParallelTween();

    // An empty action is not a step: it is ignored.
    void Add(TweenAction tA);
    // With no steps, completeAction runs at once. An object completes once: finished steps are not
    // counted again by a second start.
    void Start(std::function<void()> completeAction);

private:
    struct State;
    std::shared_ptr<State> s_;
};

}  // namespace Norq
