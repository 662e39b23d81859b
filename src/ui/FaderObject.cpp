/*
 * Fades a whole object tree and restores it. FaderObject captures the alpha and active flag of one
 * object, and FaderObjectsRec keeps one for each object of the tree, plus a separate list of
 * roots. Alpha changes go to every object, while SetActive switches only the roots.
 */
#include "ui/FaderObject.h"

namespace Norq {

FaderObject::FaderObject(GameObject* gameObject) : gOb(gameObject) {
    if (!gameObject) return;
    image = gameObject->GetComponent<UIImage>();
    text = gameObject->GetComponent<UIText>();
    isInitActiv = gameObject->activeSelf();
    initAlpha = GetAlpha(image.get());
    // When the object has both a text and an image, the text's alpha wins, and SetInitState gives
    // that one value to both.
    if (text) initAlpha = GetAlpha(text.get());
    currAlpha = initAlpha;
}

void FaderObject::SetAlpha(float alpha) {
    currAlpha = alpha;
    if (UIText* t = text.get()) t->color.a = alpha;
    if (UIImage* i = image.get()) i->color.a = alpha;
}

// The active flag is restored through the text or image, so an object with neither keeps its
// current activity.
void FaderObject::SetInitState() {
    if (UIText* t = text.get()) {
        t->color.a = initAlpha;
        t->gameObject()->SetActive(isInitActiv);
    }
    if (UIImage* i = image.get()) {
        i->color.a = initAlpha;
        i->gameObject()->SetActive(isInitActiv);
    }
    currAlpha = initAlpha;
}

void FaderObject::SetActive(bool activity) {
    if (GameObject* g = gOb.get()) g->SetActive(activity);
}

float FaderObject::GetAlpha(const UIImage* image) {
    return image ? image->color.a : 1.0f;
}

float FaderObject::GetAlpha(const UIText* text) {
    return text ? text->color.a : 1.0f;
}

FaderObjectsRec::FaderObjectsRec(GameObject* root) {
    if (!root) return;
    parents.emplace_back(root);
    Collect(root);
}

// Walks depth first, a parent before its children, and includes inactive ones. Children added
// later are not picked up.
void FaderObjectsRec::Collect(GameObject* g) {
    fObjects.emplace_back(g);
    for (std::size_t i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i));
}

// Appends the other's entries with the initial states they captured; duplicates are kept.
void FaderObjectsRec::Add(const FaderObjectsRec& other) {
    fObjects.insert(fObjects.end(), other.fObjects.begin(), other.fObjects.end());
    parents.insert(parents.end(), other.parents.begin(), other.parents.end());
}

void FaderObjectsRec::SetAlpha(float alpha) {
    for (auto& f : fObjects) f.SetAlpha(alpha);
}

void FaderObjectsRec::SetAlphaK(float multiplier) {
    for (auto& f : fObjects) f.SetAlphaK(multiplier);
}

void FaderObjectsRec::SetInitState() {
    for (auto& f : fObjects) f.SetInitState();
}

void FaderObjectsRec::SetActive(bool activity) {
    for (auto& f : parents) f.SetActive(activity);
}

}  // namespace Norq
