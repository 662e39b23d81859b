/*
 * Gives a line's points in world space: a plain copy when they already are, otherwise each one
 * passed through the object's local-to-world matrix.
 */
#include "platform/LineRenderer.h"

#include "platform/GameObject.h"

namespace Norq {

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Matrix34 m = transform().localToWorldMatrix();
    for (const Vector3& p : positions) out.push_back(m.MultiplyPoint(p));
    return out;
}

}  // namespace Norq
