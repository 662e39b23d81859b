#pragma once
#include "spin/WinSymbolBehavior.h"

namespace Norq {

// A win object whose template animates itself (tweens, particles): the symbol's own picture hides
// under it, and every picture of the object draws above the symbol. A renderer of the object without
// a picture takes the symbol's.
class WinSpriteProcAnimBehavior : public WinSymbolBehavior {
public:
    void PlayWin() override;
};

}  // namespace Norq
