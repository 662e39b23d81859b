#pragma once
#include <memory>
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

// Triangles in an object's local space: three indexes into `vertices` per triangle, one uv per vertex
// (0,0 = bottom left of the texture). A mesh may be shared; whoever changes it owns the change.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    bool Valid() const {
        if (uv.size() != vertices.size() || triangles.size() % 3 != 0) return false;
        for (int t : triangles)
            if (t < 0 || static_cast<std::size_t>(t) >= vertices.size()) return false;
        return true;
    }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Norq
