#pragma once
#include "platform/Math3D.h"
#include "spin/WinSymbolBehavior.h"
#include "util/TweenSeq.h"

namespace Norq {

// Pulses the symbol itself count times (at least once): a tenth larger and back in 0.3 s, then its
// own scale again.
class WinSpriteScaleBehavior : public WinSymbolBehavior {
public:
    int count = 3;
    Vector3 localScale = Vector3::one();

    void PlayWin() override;
    void Cancel() override;

private:
    void RestoreScale();
    TweenSeq ts_;
    bool saved_ = false;
};

}  // namespace Norq
