#pragma once
#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"

namespace NorqFW {

// A wheel is built either from scene sprites or from interface images; its pieces tint whichever of
// the two their object carries.
inline void SetPictureColor(Norq::GameObject* g, Norq::Color c) {
    if (!g) return;
    if (auto* s = g->GetComponent<Norq::SpriteRenderer>()) s->color = c;
    if (auto* i = g->GetComponent<Norq::UIImage>()) i->color = c;
}

inline void SetPictureAlpha(Norq::GameObject* g, float a) {
    if (!g) return;
    if (auto* s = g->GetComponent<Norq::SpriteRenderer>()) s->color.a = a;
    if (auto* i = g->GetComponent<Norq::UIImage>()) i->color.a = a;
}

}  // namespace NorqFW
