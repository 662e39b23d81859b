#pragma once
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

class Transform;

// A path through handle points a designer placed, kept with the scene. The base class only keeps the
// handles; a derived curve says how the handles become control points and how a distance along the
// path becomes a position.
class MCurve {
public:
    std::vector<Vector3> handlesPositions;
    std::vector<Vector3> controlPositions;
    // One per control point: the straight-line distance from the first one.
    std::vector<float> distances;

    MCurve() = default;
    explicit MCurve(std::vector<Vector3> handles) : handlesPositions(std::move(handles)) {}
    virtual ~MCurve() = default;

    // Each edit ignores an index outside the handles.
    virtual void RemovePoint(int selectedIndex);
    // Inserts the midpoint of handles selectedIndex and selectedIndex + 1 after selectedIndex.
    virtual void AddPoint(int selectedIndex);
    virtual void ChangePoint(int selectedIndex, Vector3 position);
    // Appends a handle.
    virtual void AddPoint(Vector3 position);
    virtual Vector3 GetPosition(float dist) const;
    virtual std::vector<Vector3> GetPositions(int count) const;
    // Paths are drawn only by the designer's tools; the game draws nothing.
    virtual void Display(const Transform&) const {}

    float Length() const { return distances.empty() ? 0.0f : distances.back(); }
    int HandlesCount() const { return static_cast<int>(handlesPositions.size()); }
    // The zero vector for an index outside the handles.
    Vector3 GetHandlePosition(int index) const;
};

}  // namespace Norq
