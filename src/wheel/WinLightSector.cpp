/*
 * Pulses a glow picture over the winning sector. PlayWin hands the sprite and image found on sR to
 * a ColorFlasher, and Cancel, which also runs on destruction, ends the flashing.
 */
#include "wheel/WinLightSector.h"

#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "util/SimpleTween.h"
#include "wheel/WheelGraphics.h"

using namespace Norq;

void WinLightSector::PlayWin() {
    if (!sR) sR = gameObject();
    GameObject* g = sR.get();
    if (!g) return;
    std::vector<SpriteRenderer*> sprites;
    std::vector<UIImage*> images;
    if (auto* s = g->GetComponent<SpriteRenderer>()) sprites.push_back(s);
    if (auto* i = g->GetComponent<UIImage>()) images.push_back(i);
    cF = std::make_unique<ColorFlasher>(gameObject(), std::vector<TextMesh*>{}, std::vector<UIText*>{}, sprites,
                                        images, 1.0f);
    cF->FlashingAlpha();
}

void WinLightSector::Cancel() {
    if (cF) cF->Cancel();
    cF.reset();
    SimpleTween::Cancel(gameObject(), false);
    // Alpha 0 hides the picture, whatever alpha the pulse had reached.
    NorqFW::SetPictureColor(sR.get(), Color{1, 1, 1, 0});
}
