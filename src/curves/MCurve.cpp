/*
 * Edits the list of handles and samples a path at even distances. The edits touch only the
 * handles, so a derived curve has to bring its control points and distances up to date afterwards.
 * GetPositions works for a derived curve unchanged, as it goes through Length and the virtual
 * GetPosition.
 */
#include "curves/MCurve.h"

#include <string>

#include "platform/Log.h"

namespace Norq {

void MCurve::RemovePoint(int selectedIndex) {
    Log::Info("Remove point: " + std::to_string(selectedIndex));
    if (selectedIndex < 0 || selectedIndex >= HandlesCount()) return;
    handlesPositions.erase(handlesPositions.begin() + selectedIndex);
}

void MCurve::AddPoint(int selectedIndex) {
    Log::Info("Add point: " + std::to_string(selectedIndex));
    // The last handle is ignored as well, having no next one to take a midpoint with.
    if (selectedIndex < 0 || selectedIndex + 1 >= HandlesCount()) return;
    const auto i = static_cast<std::size_t>(selectedIndex);
    const Vector3 mid = (handlesPositions[i] + handlesPositions[i + 1]) * 0.5f;
    handlesPositions.insert(handlesPositions.begin() + selectedIndex + 1, mid);
}

void MCurve::ChangePoint(int selectedIndex, Vector3 position) {
    if (selectedIndex < 0 || selectedIndex >= HandlesCount()) return;
    handlesPositions[static_cast<std::size_t>(selectedIndex)] = position;
}

void MCurve::AddPoint(Vector3 position) {
    handlesPositions.push_back(position);
}

Vector3 MCurve::GetPosition(float) const {
    return Vector3::zero();
}

std::vector<Vector3> MCurve::GetPositions(int count) const {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    if (count == 1) {
        out.push_back(GetPosition(0));
        return out;
    }
    const float length = Length();
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i)
        out.push_back(GetPosition(length * static_cast<float>(i) / static_cast<float>(count - 1)));
    // The end is passed as the exact length, because a curve that wraps distances could send a
    // slightly larger value back to its start. Length 10 and count 5 give 0, 2.5, 5, 7.5 and 10.
    out.push_back(GetPosition(length));
    return out;
}

Vector3 MCurve::GetHandlePosition(int index) const {
    if (index < 0 || index >= HandlesCount()) return Vector3::zero();
    return handlesPositions[static_cast<std::size_t>(index)];
}

}  // namespace Norq
