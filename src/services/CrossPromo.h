#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/WebRequests.h"

namespace Norq {

// The cross-promotion banner: a picture and the link it opens, both downloaded when the scene starts.
// Until the picture arrives the banner shows nothing; until the link arrives a tap does nothing.
class CrossPromo : public Component {
public:
    std::string promoImageUrl;
    std::string promoLinkTxtUrl;
    Weak<UIImage> promoImage;
    Weak<UIButton> promoButton;
    std::string realPromoLink;

    void Awake() override;
    void Start() override;

private:
    Routine LoadImageC();
    Routine LoadLinkC();
};

}  // namespace Norq
