#pragma once
#include "platform/Sprite.h"

namespace Norq {

class UIImage;

class ImageExtension {
public:
    // Shows sprite on the image (a missing image is skipped). With a sprite and setNativeSize, the image
    // also takes the sprite's own pixel size; clearing the sprite leaves the size as it was.
    static void SetImageSprite(UIImage* image, const SpritePtr& sprite, bool setNativeSize);
};

}  // namespace Norq
