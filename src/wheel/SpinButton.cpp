/*
 * Polls touch or mouse once a frame and turns a fresh press on the button into clickEvent plus a
 * short dimming. Start fills in the references the scene left unset, Update picks the screen
 * point, and HitTest decides whether it lands, either in the element's own plane or in the world
 * through the camera. WheelController listens to clickEvent and switches interactable off while
 * spinning is blocked.
 */
#include "wheel/SpinButton.h"

#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/UIRect.h"
#include "util/SimpleTween.h"
#include "wheel/WheelGraphics.h"

namespace NorqFW {

using namespace Norq;

void SpinButton::Start() {
    if (!collider) collider = GetComponent<Collider2D>();
    if (!sprite) sprite = gameObject();
    if (!camera) camera = Camera::main();
}

bool SpinButton::HitTest(Vector2 screen) const {
    Collider2D* c = collider.get();
    if (c && !c->isActiveAndEnabled()) return false;
    if (const auto* rect = GetComponent<UIRect>()) {
        Vector2 local;
        if (!UIRect::ScreenToLocal(UIRect::FrameOf(gameObject()), screen, local)) return false;
        if (const auto* circle = dynamic_cast<const CircleCollider2D*>(c))
            return (local - circle->offset).magnitude() <= circle->radius;
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c))
            return std::fabs(local.x - box->offset.x) <= box->size.x * 0.5f &&
                   std::fabs(local.y - box->offset.y) <= box->size.y * 0.5f;
        return rect->rect().Contains(local);
    }
    Camera* cam = camera ? camera.get() : Camera::main();
    if (!c || !cam) return false;
    const Vector2 world = cam->ScreenToWorldPoint(screen);
    // Every shape under the point is looked at, so one lying over the button does not hide it.
    for (Collider2D* hit : Physics2D::OverlapPointAll(world))
        if (hit == c) return true;
    return false;
}

void SpinButton::Update() {
    Vector2 point;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        // While a finger is down the mouse is not read, and a held or moving touch does not repeat
        // the click.
        if (t.phase != TouchPhase::Began) return;
        point = t.position;
    } else if (Input::GetMouseButtonDown(0)) {
        point = Input::mousePosition();
    } else {
        return;
    }
    if (!HitTest(point)) return;
    Log::Info(gameObject()->name);
    if (!interactable) return;
    clickEvent();
    GameObject* g = sprite ? sprite.get() : gameObject();
    if (!g) return;
    const Weak<GameObject> target(g);
    SimpleTween::Cancel(g, false);
    SimpleTween::Value(g, -0.2f, 0.2f, 0.3f)
        ->SetOnUpdate([target](float v) {
            // v runs from -0.2 to 0.2, so grey falls from 1 to 0.8 halfway and climbs back to 1.
            const float grey = 0.8f + std::fabs(v);
            SetPictureColor(target.get(), Color{grey, grey, grey, 1});
        })
        ->AddCompleteCallBack([target] { SetPictureColor(target.get(), Color::white()); });
}

}  // namespace NorqFW
