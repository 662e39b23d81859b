#pragma once
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"

namespace Norq {

class LineBehavior;

// Designer handles of a payline's curve. When present and enabled with at least two handles, the
// renderers draw through these points (in the line's local space) instead of through the cells.
class LineCreator : public Component {
public:
    bool curveCreated = false;
    std::vector<Vector3> handlesPositions;
    bool useLineInfoColor = true;
    bool extendLine = false;

    void CreateInitialHandles();
    void AddPoint(int i);
    void RemovePoint(int i);
    void SetInitial() { curveCreated = false; }
    Color GetLineColor() const;
    // The handles as world-space segments, for a debug overlay.
    std::vector<std::pair<Vector3, Vector3>> Display() const;
    // The handles in world space.
    std::vector<Vector3> WorldHandles() const;
    bool Usable() const { return isActiveAndEnabled() && handlesPositions.size() >= 2; }
};

}  // namespace Norq
