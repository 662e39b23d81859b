/*
 * Turns a click on the object's own button into a request to open ANDROID_RATE_URL; an empty
 * address makes it do nothing.
 */
#include "services/RateUsButton.h"

#include "platform/GameObject.h"
#include "platform/PageOpener.h"
#include "platform/UIButton.h"

namespace Norq {

void RateUsButton::Start() {
    if (UIButton* button = gameObject()->GetComponent<UIButton>())
        Listen(button->onClick, [this] { Click(); });
}

void RateUsButton::Click() {
    if (!ANDROID_RATE_URL.empty()) PageOpener::Instance().Open(ANDROID_RATE_URL);
}

}  // namespace Norq
