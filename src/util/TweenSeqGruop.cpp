/*
 * Chains sequences by giving each one a completion callback that starts its successor, while the
 * last one's callback reports the end of the whole group through the shared Done record.
 */
#include "util/TweenSeqGruop.h"

#include <utility>

namespace Norq {

TweenSeqGruop::TweenSeqGruop() : s_(std::make_shared<State>()) {}

void TweenSeqGruop::Add(TweenSeq tS) {
    s_->tSqL.push_back(std::move(tS));
}

void TweenSeqGruop::OnComplete(std::function<void()> complCallBack) {
    s_->done->complCallBack = std::move(complCallBack);
}

bool TweenSeqGruop::IsComplete() const {
    return s_->done->isComplete;
}

void TweenSeqGruop::Start() {
    auto& list = s_->tSqL;
    if (list.empty()) return;
    std::shared_ptr<Done> done = s_->done;
    done->isComplete = false;
    Done* raw = done.get();
    // Captures a raw pointer because the record itself stores this callback; an owning capture
    // would make it keep itself alive.
    done->fullComplete = [raw] { raw->isComplete = true; };
    for (std::size_t n = 0; n + 1 < list.size(); ++n)
        list[n].OnComplete([next = list[n + 1]]() mutable { next.Start(); });
    list.back().OnComplete([done] {
        auto full = done->fullComplete;
        auto onDone = done->complCallBack;
        if (full) full();
        if (onDone) onDone();
    });
    TweenSeq first = list.front();
    first.Start();
}

}  // namespace Norq
