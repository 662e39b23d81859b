#include "platform/Physics2D.h"

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Norq {

namespace {
struct ColliderList {
    std::vector<Collider2D*> live;
};

std::vector<Collider2D*>& Live() {
    return Engine::Current().Service<ColliderList>().live;
}
}  // namespace

void Physics2D::Register(Collider2D* c) {
    Live().push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    if (Engine::Exists()) std::erase(Live(), c);
}

std::size_t Physics2D::LiveCount() {
    return Live().size();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Live())
        if (c->IsAlive() && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    for (Collider2D* c : Live())
        if (c->IsAlive() && c->OverlapPoint(point)) return c;
    return nullptr;
}

Collider2D::~Collider2D() {
    if (registered_) Physics2D::Unregister(this);
}

void Collider2D::OnEnable() {
    if (!registered_) Physics2D::Register(this);
    registered_ = true;
}

void Collider2D::OnDisable() {
    if (registered_) Physics2D::Unregister(this);
    registered_ = false;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // The local plane maps to the world by the x/y part of the object's matrix; seen along z, that is
    // a 2x2 map plus a shift. Solve it for the local point; a plane seen edge-on covers nothing.
    const Matrix34 m = transform().localToWorldMatrix();
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float det = a * d - b * c;
    const Vector3 ax{a, c, m.m[2][0]}, ay{b, d, m.m[2][1]};
    if (std::fabs(det) <= 1e-5f * ax.magnitude() * ay.magnitude()) return false;
    const float px = worldPoint.x - m.m[0][3], py = worldPoint.y - m.m[1][3];
    const Vector2 local{(d * px - b * py) / det, (a * py - c * px) / det};
    return ContainsLocal(local);
}

}  // namespace Norq
