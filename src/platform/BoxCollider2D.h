#pragma once
#include "platform/Collider2D.h"

namespace Norq {

// An axis-aligned rectangle of `size` around `offset` in local units.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    bool ContainsLocal(Vector2 p) const override {
        return std::fabs(p.x - offset.x) <= size.x * 0.5f && std::fabs(p.y - offset.y) <= size.y * 0.5f;
    }
};

}  // namespace Norq
