/*
 * Turns a click on the object's own button into a request to open URL; an empty URL makes it do
 * nothing.
 */
#include "services/OpenURLButton.h"

#include "platform/GameObject.h"
#include "platform/PageOpener.h"
#include "platform/UIButton.h"

namespace Norq {

void OpenURLButton::Start() {
    if (UIButton* button = gameObject()->GetComponent<UIButton>())
        Listen(button->onClick, [this] { Click(); });
}

void OpenURLButton::Click() {
    if (!URL.empty()) PageOpener::Instance().Open(URL);
}

}  // namespace Norq
