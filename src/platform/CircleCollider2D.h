#pragma once
#include "platform/Collider2D.h"

namespace Norq {

// A disc of `radius` around `offset` in local units.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 p) const override { return (p - offset).magnitude() <= radius; }
};

}  // namespace Norq
