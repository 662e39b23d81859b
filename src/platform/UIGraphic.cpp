/*
 * Finds the UIRect on the same object that sizes the element.
 */
#include "platform/UIGraphic.h"

#include "platform/GameObject.h"

namespace Norq {

UIRect* UIGraphic::rectTransform() const {
    return GetComponent<UIRect>();
}

}  // namespace Norq
