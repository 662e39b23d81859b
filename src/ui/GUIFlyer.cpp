/*
 * Makes a text element rise from its local position and reports the flight through StartEvent and
 * EndEvent. CreateFlyer builds a configured copy under another parent, and the copy takes off from
 * its own Start. Flight runs on a tween whose callbacks hold weak references, since the flyer may
 * be destroyed before they run.
 */
#include "ui/GUIFlyer.h"

#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "util/SimpleTween.h"

namespace Norq {

GUIFlyer* GUIFlyer::CreateFlyer(GameObject* parent, const std::string& flyerText) const {
    // The flyer is rebuilt as a sibling kind of this one: its settings, the text it carries and a
    // text field of its own when this one has one.
    GameObject* g = GameObject::Create(gameObject()->name, parent);
    if (const UIRect* r = gameObject()->GetComponent<UIRect>()) {
        auto* rect = g->AddComponent<UIRect>();
        rect->anchorMin = r->anchorMin;
        rect->anchorMax = r->anchorMax;
        rect->pivot = r->pivot;
        rect->sizeDelta = r->sizeDelta;
    }
    g->transform.localPosition = transform().localPosition;
    g->transform.localScale = transform().localScale;
    auto* copy = g->AddComponent<GUIFlyer>();
    // Only settings are carried over; handlers connected to this flyer's StartEvent and EndEvent
    // are not, so connect to the returned copy.
    copy->distance = distance;
    copy->flyTime = flyTime;
    copy->ease = ease;
    copy->delay = delay;
    copy->destroy = destroy;
    if (const UIText* source = text.get()) {
        auto* t = g->AddComponent<UIText>();
        t->fontSize = source->fontSize;
        t->color = source->color;
        t->fontStyle = source->fontStyle;
        t->outlineWidth = source->outlineWidth;
        t->outlineColor = source->outlineColor;
        t->alignment = source->alignment;
        copy->text = t;
    }
    copy->pendingText_ = flyerText;
    copy->hasPendingText_ = true;
    if (UIText* t = copy->text.get()) t->SetText(flyerText);
    return copy;
}

void GUIFlyer::Fly(const std::string& flyerText) {
    if (UIText* t = text.get()) t->SetText(flyerText);
    Fly();
}

void GUIFlyer::Fly() {
    // Raised before the tween is created, so a nonzero delay falls between StartEvent and the
    // first movement.
    StartEvent();
    const Vector3 p = transform().localPosition;
    const Weak<GUIFlyer> self(this);
    SimpleTween::Value(gameObject(), 0.0f, distance, flyTime)
        ->SetEase(ease)
        ->SetDelay(delay)
        ->SetOnUpdate([self, p](float v) {
            // Each step offsets the captured start instead of adding to the current position: from
            // y 40 with distance 300, the flight ends at 340.
            if (self) self->transform().localPosition = p + Vector3{0, v, 0};
        })
        ->AddCompleteCallBack([self] {
            if (!self) return;
            self->EndEvent();
            // Tested again because an EndEvent handler may already have destroyed the flyer.
            if (self && self->destroy) Destroy(self->gameObject());
        });
}

}  // namespace Norq
