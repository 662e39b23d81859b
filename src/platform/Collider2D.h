#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"

namespace Norq {

// A flat shape in its object's local x/y plane, used by the point queries of Physics2D. The shape
// is carried through the object's whole transform and seen along the z axis, so a shape on a turned
// object (a reel cell) covers the area it appears to cover on screen. Only colliders that are enabled
// on active objects take part.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset{};

    void OnEnable() override;
    void OnDisable() override;

    // Whether the world point (x, y) lies inside the shape as seen along z.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    // Whether a point of the object's local plane lies inside the shape.
    virtual bool ContainsLocal(Vector2 local) const = 0;

private:
    bool registered_ = false;
};

}  // namespace Norq
