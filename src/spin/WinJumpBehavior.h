#pragma once
#include "platform/Object.h"
#include "spin/WinSymbolBehavior.h"
#include "util/TweenSeq.h"

namespace Norq {

// The symbol jumps out of its reel: a copy of its picture grows to twice its size, bounces up to the
// machine's top jump target, then drops to the bottom one, shrinking away as it goes.
class WinJumpBehavior : public WinSymbolBehavior {
public:
    Weak<GameObject> tweenClone;

    void PlayWin() override;
    void Cancel() override;

private:
    TweenSeq ts_;
};

}  // namespace Norq
