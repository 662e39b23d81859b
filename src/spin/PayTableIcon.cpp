/*
 * Puts a symbol's picture and id into a paytable entry.
 */
#include "spin/PayTableIcon.h"

namespace Norq {

void PayTableIcon::Init(const SpritePtr& iconSprite, int id, int, int, int) {
    if (UIImage* image = iconImage.get()) image->sprite = iconSprite;
    iconId = id;
}

}  // namespace Norq
