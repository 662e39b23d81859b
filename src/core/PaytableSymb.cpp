/*
 * Makes one paytable row from a template and fills in its name, pay texts and picture.
 */
#include "core/PaytableSymb.h"

#include "platform/GameObject.h"
#include "util/TextExtension.h"

namespace Norq {

PaytableSymb* PaytableSymb::Create(const Template& prefab, GameObject* parent, const std::string& pay5xS,
                                   const std::string& pay4xS, const std::string& pay3xS,
                                   const std::string& prefix, const SpritePtr& symbSprite,
                                   bool setNativeSize) {
    GameObject* g = prefab.Instantiate(parent);
    if (!g) return nullptr;
    auto* row = g->GetComponent<PaytableSymb>();
    // A component added here starts without linked texts or image, so the template has to carry
    // its own for the pays to show.
    if (!row) row = g->AddComponent<PaytableSymb>();
    g->name = prefab.name + "(" + (symbSprite ? symbSprite->name : std::string()) + ")";
    TextExtension::SetText(row->pay5x.get(), prefix + pay5xS);
    TextExtension::SetText(row->pay4x.get(), prefix + pay4xS);
    TextExtension::SetText(row->pay3x.get(), prefix + pay3xS);
    if (UIImage* image = row->image.get()) {
        image->sprite = symbSprite;
        // The size comes from the sprite, so it must be assigned first and not be null.
        if (setNativeSize && symbSprite) image->SetNativeSize();
    }
    return row;
}

}  // namespace Norq
