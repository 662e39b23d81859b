#pragma once
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "spin/WinSymbolBehavior.h"
#include "util/TweenSeq.h"

namespace Norq {

// Blinks the object's own picture over the symbol count times (at least once): out and back in a
// quarter second each. A renderer of the object without a picture takes the symbol's.
class WinSpriteBlinkBehavior : public WinSymbolBehavior {
public:
    int count = 3;

    void PlayWin() override;
    void Cancel() override;

private:
    TweenSeq ts_;
};

}  // namespace Norq
