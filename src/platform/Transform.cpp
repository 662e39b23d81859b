/*
 * Places scene objects in the world by combining their local position, rotation and scale with
 * those of their parents. Each Transform caches its world matrix and rotation along with the
 * inputs they were made from, and a read first brings the chain up to date from the root down. A
 * stamp that grows with every recalculation tells children that their parent's values are new.
 * Setters for world values go the other way: they convert through the parent and store only local
 * values, which the next read notices.
 */
#include "platform/Transform.h"

#include <cmath>
#include <cstring>

#include "platform/GameObject.h"

namespace Norq {

// Builds translation * rotation * scale: each column of the rotation is multiplied by one scale
// factor, so a point is scaled first, then turned, then moved. The rotation terms hold for a unit
// quaternion.
Matrix34 Matrix34::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix34 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    const float sc[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix34 Matrix34::operator*(const Matrix34& o) const {
    Matrix34 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The bottom row is taken as 0 0 0 1, so only the last column picks up this matrix's
            // own translation.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vector3 Matrix34::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix34::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Divides the cofactors of the 3x3 part by its determinant. With scale 2 and translation x = 4 the
// result has scale 0.5 and translation -2, so x = 6 goes back to 1.
Matrix34 Matrix34::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix34 r;
    if (std::fabs(det) < 1e-20f) {
        // A collapsed scale has no inverse; undo only the translation.
        r.m[0][3] = -m[0][3];
        r.m[1][3] = -m[1][3];
        r.m[2][3] = -m[2][3];
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // MultiplyVector ignores the fourth column, which is still zero here; the inverse translation
    // is the old one taken through the inverted 3x3 part and negated.
    const Vector3 t = r.MultiplyVector(Translation());
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
    // Comparing bytes lets a NaN match itself, so it does not force new work on every read; 0
    // against -0 merely costs one extra recalculation.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Parents must go first: RefreshSelf reads the parent's stamp and world values as they stand.
void Transform::Refresh() const {
    if (const Transform* p = parent()) p->Refresh();
    RefreshSelf();
}

void Transform::RefreshSelf() const {
    const Transform* p = parent();
    // If a grandparent moves, the parent recalculates and its stamp goes from, say, 7 to 8; this
    // object remembers 7 and so recalculates too. The parent pointer is compared as well, because
    // two different parents can carry equal stamps.
    const std::uint64_t parentStamp = p ? p->stamp_ : 0;
    if (valid_ && p == madeFromParent_ && parentStamp == madeFromParentStamp_ &&
        SameBits(localPosition, madeFromPosition_) && SameBits(localRotation, madeFromRotation_) &&
        SameBits(localScale, madeFromScale_))
        return;
    const Matrix34 local = Matrix34::TRS(localPosition, localRotation, localScale);
    world_ = p ? p->world_ * local : local;
    worldRotation_ = p ? p->worldRotation_ * localRotation : localRotation;
    madeFromPosition_ = localPosition;
    madeFromRotation_ = localRotation;
    madeFromScale_ = localScale;
    madeFromParent_ = p;
    madeFromParentStamp_ = parentStamp;
    valid_ = true;
    ++stamp_;
}

const Matrix34& Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Vector3 Transform::position() const {
    if (auto* p = parent()) return p->localToWorldMatrix().MultiplyPoint(localPosition);
    return localPosition;
}

// With a parent at x = 10 and scale 2, world x = 14 is stored as 14 * 0.5 - 5 = 2. Under a parent
// with a collapsed scale only its translation is undone.
void Transform::SetPosition(Vector3 world) {
    if (auto* p = parent())
        localPosition = p->worldToLocalMatrix().MultiplyPoint(world);
    else
        localPosition = world;
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

// World rotation is parent * local, so the parent's inverse has to stand on the left.
void Transform::SetRotation(Quaternion world) {
    if (auto* p = parent())
        localRotation = p->rotation().Inverse() * world;
    else
        localRotation = world;
}

Vector3 Transform::lossyScale() const {
    if (auto* p = parent()) return Vector3::Scale(p->lossyScale(), localScale);
    return localScale;
}

Vector3 Transform::localEulerAngles() const {
    // z, then x, then y order, matching Quaternion::Euler.
    const Quaternion& q = localRotation;
    const float sinx = 2 * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near 90 degrees of x the y and z turns share one axis, so z is set to 0 and y takes the
    // whole turn. The limit also keeps asin away from values that rounding pushed past 1.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) * 57.29578f;
        ez = 0;
    } else {
        ex = std::asin(sinx) * 57.29578f;
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) * 57.29578f;
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) * 57.29578f;
    }
    // Negative angles move up by a full turn: -30 reads as 330.
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace Norq
