#pragma once
#include <vector>

#include "platform/Sprite.h"
#include "spin/WinSymbolBehavior.h"

namespace Norq {

// A frame animation in place of the symbol: the symbol's picture hides and the object's own renderer
// steps through frames, frameTime seconds each, round and round. An empty frame is the symbol's
// picture.
class WinSpriteSeqAnimBehavior : public WinSymbolBehavior {
public:
    std::vector<SpritePtr> frames;
    float frameTime = 0.1f;

    void PlayWin() override;
    void Update() override;
    int Frame() const { return frame_; }

private:
    bool playing_ = false;
    float clock_ = 0;
    int frame_ = 0;
    void Show(int frame);
};

}  // namespace Norq
