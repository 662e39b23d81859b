#pragma once
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

class Collider2D;

// Point queries over the live 2D shapes (those enabled on active objects).
class Physics2D {
public:
    // Every live shape that contains the world point, in the order the shapes came to life.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The first of them, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    static std::size_t LiveCount();

private:
    friend class Collider2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
};

}  // namespace Norq
