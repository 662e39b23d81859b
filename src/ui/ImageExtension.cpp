/*
 * Puts a sprite on an image and sizes it natively only when a sprite exists.
 */
#include "ui/ImageExtension.h"

#include "platform/UIImage.h"

namespace Norq {

void ImageExtension::SetImageSprite(UIImage* image, const SpritePtr& sprite, bool setNativeSize) {
    if (!image) return;
    image->sprite = sprite;
    if (sprite && setNativeSize) image->SetNativeSize();
}

}  // namespace Norq
