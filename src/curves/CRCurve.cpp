/*
 * Keeps control points and running distances in step with the handles, and turns a distance into a
 * position by looking it up in them. Each edit changes the handles through the base class first
 * and then rebuilds both lists whole. GetPosition reads only those lists, so a handle written
 * directly does not show until the next rebuild.
 */
#include "curves/CRCurve.h"

#include <algorithm>
#include <cmath>

#include "curves/CatmullRommCurve.h"

namespace Norq {

CRCurve::CRCurve(std::vector<Vector3> handles) : MCurve(std::move(handles)) {
    Rebuild();
}

// Handles at x 0, 3 and 7 give control points 0, 0, 3, 7, 7 and distances 0, 0, 3, 7, 7.
void CRCurve::Rebuild() {
    controlPositions.clear();
    distances.clear();
    if (handlesPositions.empty()) return;
    controlPositions.push_back(handlesPositions.front());
    controlPositions.insert(controlPositions.end(), handlesPositions.begin(), handlesPositions.end());
    controlPositions.push_back(handlesPositions.back());
    float sum = 0;
    distances.push_back(0);
    for (std::size_t i = 1; i < controlPositions.size(); ++i) {
        sum += (controlPositions[i] - controlPositions[i - 1]).magnitude();
        distances.push_back(sum);
    }
}

void CRCurve::RemovePoint(int selectedIndex) {
    MCurve::RemovePoint(selectedIndex);
    Rebuild();
}

void CRCurve::AddPoint(int selectedIndex) {
    MCurve::AddPoint(selectedIndex);
    Rebuild();
}

void CRCurve::ChangePoint(int selectedIndex, Vector3 position) {
    MCurve::ChangePoint(selectedIndex, position);
    Rebuild();
}

void CRCurve::AddPoint(Vector3 position) {
    MCurve::AddPoint(position);
    Rebuild();
}

Vector3 CRCurve::GetPosition(float d) const {
    const int count = static_cast<int>(distances.size());
    if (count == 0) return Vector3::zero();
    const float length = Length();
    // A path of one point (or of points on top of each other) has nowhere to go.
    if (!(length > 0)) return controlPositions.front();
    // The exact end is kept out of the wrap, which would turn it into the start. With length 10,
    // 12 becomes 2 and -3 becomes 7.
    if (d != length) d = std::clamp(d - length * std::floor(d / length), 0.0f, length);
    // k becomes the first control point beyond d, so d lies between k - 1 and k. At the very end
    // none is beyond: k stays the last, t is 0 and the result is the last handle.
    int k = count - 1;
    for (int i = 0; i <= count - 2; ++i) {
        if (distances[static_cast<std::size_t>(i)] > d) {
            k = i;
            break;
        }
    }
    auto idx = [count](int i) {
        const int r = i % count;
        return static_cast<std::size_t>(r < 0 ? r + count : r);
    };
    const float d0 = distances[idx(k - 1)], d1 = distances[idx(k)];
    const float t = d1 == d0 ? 0.0f : std::clamp((d - d0) / (d1 - d0), 0.0f, 1.0f);
    return CatmullRommCurve::GetCatmullRomPosition(t, controlPositions[idx(k - 2)],
                                                   controlPositions[idx(k - 1)], controlPositions[idx(k)],
                                                   controlPositions[idx(k + 1)]);
}

}  // namespace Norq
