#pragma once
#include <cstdint>

#include "platform/Math3D.h"

namespace Norq {

class GameObject;

// An affine 3x4 matrix (rotation/scale in m[0..2][0..2], translation in m[..][3]).
struct Matrix34 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Matrix34 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix34 operator*(const Matrix34& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix34 Inverse() const;
    Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

// Placement of a scene object relative to its parent. World values are derived through the parents.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale = Vector3::one();

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    const Matrix34& localToWorldMatrix() const;
    Matrix34 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // Product of the scales up the chain; exact without rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about an axis of the object's own space by the given degrees.
    void RotateLocal(Vector3 axis, float degrees) {
        localRotation = localRotation * Quaternion::AngleAxis(degrees, axis);
    }

    // Forgets the world values worked out so far (the object moved to another parent).
    void Invalidate() const { valid_ = false; }
    // Changes whenever the world matrix is worked out anew; 0 before the first time.
    std::uint64_t worldStamp() const { return stamp_; }

    // For a walk down the tree that has just brought the parent's world values up to date (and
    // changes nothing on the way): this transform's, worked out from the parent's without asking
    // the whole chain above again.
    struct World {
        const Matrix34& matrix;
        const Quaternion& rotation;
    };
    World WorldBelowFreshParent() const {
        RefreshSelf();
        return World{world_, worldRotation_};
    }

private:
    // Works the world values out again when the local values, the parent or the parent's world
    // values changed since the last time. The local values are public fields that no setter
    // guards, so "changed" is a comparison with what the cache was made from: a few numbers a
    // level instead of a matrix product a level for every read.
    void Refresh() const;
    // The same, taking the parent's world values as they stand.
    void RefreshSelf() const;

    GameObject* owner_;
    mutable Matrix34 world_;
    mutable Quaternion worldRotation_;
    mutable Vector3 madeFromPosition_{};
    mutable Quaternion madeFromRotation_{};
    mutable Vector3 madeFromScale_{};
    mutable const Transform* madeFromParent_ = nullptr;
    mutable std::uint64_t madeFromParentStamp_ = 0;
    mutable std::uint64_t stamp_ = 0;
    mutable bool valid_ = false;
};

}  // namespace Norq
