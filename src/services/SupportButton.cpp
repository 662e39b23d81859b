/*
 * Turns a click on the object's own button into a request to open SUPPORT_URL; an empty address
 * makes it do nothing.
 */
#include "services/SupportButton.h"

#include "platform/GameObject.h"
#include "platform/PageOpener.h"
#include "platform/UIButton.h"

namespace Norq {

void SupportButton::Start() {
    if (UIButton* button = gameObject()->GetComponent<UIButton>())
        Listen(button->onClick, [this] { Click(); });
}

void SupportButton::Click() {
    if (!SUPPORT_URL.empty()) PageOpener::Instance().Open(SUPPORT_URL);
}

}  // namespace Norq
