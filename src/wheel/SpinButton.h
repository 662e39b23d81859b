#pragma once
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"

namespace NorqFW {

// A tap target read straight from the pointers: the first touch (or the mouse press) of a frame is cast
// from the main camera against the 2D shapes, and a hit on this object's shape raises clickEvent and
// dims the button for a moment.
//
// On an interface canvas the shape is taken in the element's own plane (pixels); without a shape the
// element's rectangle counts.
class SpinButton : public Norq::Component {
public:
    Norq::Event<> clickEvent;
    bool interactable = true;
    Norq::Weak<Norq::Collider2D> collider;
    // The picture that dims (a sprite or an interface image); its own object when unset.
    Norq::Weak<Norq::GameObject> sprite;
    Norq::Weak<Norq::Camera> camera;

    void Start() override;
    void Update() override;
    // Whether a screen point falls on this button.
    bool HitTest(Norq::Vector2 screen) const;
};

}  // namespace NorqFW
