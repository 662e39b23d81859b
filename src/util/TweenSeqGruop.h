#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "util/TweenSeq.h"

namespace Norq {

// Sequences one after another (the name is the one scene code knows). A handle like TweenSeq.
class TweenSeqGruop {
public:
    TweenSeqGruop();

    void Add(TweenSeq tS);
    void OnComplete(std::function<void()> complCallBack);
    // Takes over the completion callback of every sequence added; does nothing without sequences.
    void Start();
    bool IsComplete() const;

private:
    // Kept apart from the list of sequences so that the last sequence can point back to it without
    // the group owning itself.
    struct Done {
        std::function<void()> fullComplete;
        std::function<void()> complCallBack;
        bool isComplete = false;
    };
    struct State {
        std::vector<TweenSeq> tSqL;
        std::shared_ptr<Done> done = std::make_shared<Done>();
    };
    std::shared_ptr<State> s_;
};

}  // namespace Norq
