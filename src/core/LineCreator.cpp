/*
 * Keeps a payline's curve as points in the object's local space and converts them to world space
 * for drawing. The points are first taken from the line's cells and can then be edited one by one.
 */
#include "core/LineCreator.h"

#include "core/LineBehavior.h"
#include "core/RayCaster.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

// Does nothing once curveCreated is set; after SetInitial the next call rebuilds the points and
// discards edits. The flag is set even if no cell was found, so the cells should be assigned
// before the first call.
void LineCreator::CreateInitialHandles() {
    if (curveCreated) return;
    Log::Info("create initial curve");
    handlesPositions.clear();
    if (const LineBehavior* lb = GetComponent<LineBehavior>()) {
        for (const auto& w : lb->rayCasters)
            if (const RayCaster* rc = w.get())
                handlesPositions.push_back(transform().InverseTransformPoint(rc->transform().position()));
    }
    // Adds a point beyond each end, half the x distance to its neighbour away and at the same
    // height: x values 0, 2, 4 become -1, 0, 2, 4, 5.
    if (extendLine && handlesPositions.size() >= 2) {
        const Vector3 first = handlesPositions[0], second = handlesPositions[1];
        const float dx0 = (first.x - second.x) * 0.5f;
        handlesPositions.insert(handlesPositions.begin(), first + Vector3{dx0, 0, 0});
        const std::size_t n = handlesPositions.size();
        const Vector3 last = handlesPositions[n - 1], before = handlesPositions[n - 2];
        const float dx1 = (last.x - before.x) * 0.5f;
        handlesPositions.push_back(last + Vector3{dx1, 0, 0});
    }
    curveCreated = true;
}

// The new point lies midway between i and i + 1, so the last point is refused: with four points, i
// may be 0 to 2.
void LineCreator::AddPoint(int i) {
    Log::Info("Add point: " + std::to_string(i));
    if (i < 0 || i + 1 >= static_cast<int>(handlesPositions.size())) return;
    const Vector3 mid = (handlesPositions[i] + handlesPositions[i + 1]) * 0.5f;
    handlesPositions.insert(handlesPositions.begin() + i + 1, mid);
}

void LineCreator::RemovePoint(int i) {
    Log::Info("Remove point: " + std::to_string(i));
    if (i < 0 || i >= static_cast<int>(handlesPositions.size())) return;
    handlesPositions.erase(handlesPositions.begin() + i);
}

Color LineCreator::GetLineColor() const {
    const LineBehavior* lb = GetComponent<LineBehavior>();
    return (useLineInfoColor && lb) ? lb->lineInfoColor : Color::white();
}

std::vector<Vector3> LineCreator::WorldHandles() const {
    std::vector<Vector3> out;
    for (const Vector3& p : handlesPositions) out.push_back(transform().TransformPoint(p));
    return out;
}

std::vector<std::pair<Vector3, Vector3>> LineCreator::Display() const {
    std::vector<std::pair<Vector3, Vector3>> segments;
    const auto pts = WorldHandles();
    for (std::size_t i = 1; i < pts.size(); ++i) segments.emplace_back(pts[i - 1], pts[i]);
    return segments;
}

}  // namespace Norq
