/*
 * Sets its object active or inactive to the opposite of the component's current
 * isActiveAndEnabled().
 */
#include "widgets/SceneObjectToggle.h"

#include "platform/GameObject.h"

namespace Norq {

void SceneObjectToggle::Toggle() {
    gameObject()->SetActive(!isActiveAndEnabled());
}

}  // namespace Norq
