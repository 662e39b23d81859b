#include "services/CrossPromo.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PageOpener.h"

namespace Norq {

namespace {

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    const std::size_t from = s.find_first_not_of(space);
    if (from == std::string::npos) return {};
    return s.substr(from, s.find_last_not_of(space) - from + 1);
}

}  // namespace

void CrossPromo::Awake() {
    promoImage = gameObject()->GetComponent<UIImage>();
    promoButton = gameObject()->GetComponent<UIButton>();
    // An image without its picture would draw as a plain rectangle.
    if (promoImage && !promoImage->sprite) promoImage->SetEnabled(false);
}

void CrossPromo::Start() {
    // An empty address is a banner switched off for this scene: no request, nothing in the log.
    if (!promoImageUrl.empty()) StartCoroutine(LoadImageC());
    if (!promoLinkTxtUrl.empty()) StartCoroutine(LoadLinkC());
}

Routine CrossPromo::LoadImageC() {
    WebRequestPtr request = WebRequests::Instance().GetPicture(promoImageUrl);
    co_await UntilDone(*request);
    if (!request->ok()) {
        Log::Error("Image load failed: " + request->error());
        co_return;
    }
    if (UIImage* image = promoImage.get()) {
        // Decoded pictures come with a centred pivot, the whole texture as the picture.
        image->sprite = request->picture();
        image->SetNativeSize();
        image->SetEnabled(true);
    }
}

Routine CrossPromo::LoadLinkC() {
    WebRequestPtr request = WebRequests::Instance().GetText(promoLinkTxtUrl);
    co_await UntilDone(*request);
    if (!request->ok()) {
        Log::Error("Link load failed: " + request->error());
        co_return;
    }
    realPromoLink = Trim(request->text());
    if (UIButton* button = promoButton.get()) {
        button->onClick.Clear();
        button->onClick.AddPermanent([link = realPromoLink] { PageOpener::Instance().Open(link); });
    }
}

}  // namespace Norq
