/*
 * Swaps a button's two sprites so that it looks held, and puts them back on release. The first
 * call for a button stores its pictures in a SourceButtonImages component on the same object, and
 * later calls read that record.
 */
#include "ui/ButtonExtensions.h"

#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"

namespace Norq {

SourceButtonImages* ButtonExtensions::CasheSourceImages(UIButton* b) {
    if (!b) return nullptr;
    // An existing record is returned untouched; capturing again while the button is shown held
    // would save the swapped pictures as the originals.
    if (auto* s = b->gameObject()->GetComponent<SourceButtonImages>()) return s;
    auto* s = b->gameObject()->AddComponent<SourceButtonImages>();
    UIImage* image = b->targetGraphic.get();
    if (!image) image = b->GetComponent<UIImage>();
    // The button shows its normalSprite over the image's own picture when it has one.
    s->normalSprite = b->normalSprite ? b->normalSprite : (image ? image->sprite : nullptr);
    s->pressedSprite = b->pressedSprite;
    return s;
}

void ButtonExtensions::SetPressed(UIButton* b) {
    SourceButtonImages* s = CasheSourceImages(b);
    if (!s) return;
    // Without a pressed picture the button keeps its normal one.
    b->normalSprite = s->pressedSprite ? s->pressedSprite : s->normalSprite;
    b->pressedSprite = s->normalSprite;
    b->ApplyState();
}

void ButtonExtensions::Release(UIButton* b) {
    SourceButtonImages* s = CasheSourceImages(b);
    if (!s) return;
    b->normalSprite = s->normalSprite;
    b->pressedSprite = s->pressedSprite;
    b->ApplyState();
}

}  // namespace Norq
