#pragma once
#include <vector>

#include "curves/MCurve.h"

namespace Norq {

// The Catmull-Rom path: the control points are the handles with both ends doubled, so the path starts
// at the first handle and ends at the last. Distances are measured along the control polygon, which
// is what a distance given to GetPosition counts in.
class CRCurve : public MCurve {
public:
    CRCurve() = default;
    explicit CRCurve(std::vector<Vector3> handles);

    void RemovePoint(int selectedIndex) override;
    void AddPoint(int selectedIndex) override;
    void ChangePoint(int selectedIndex, Vector3 position) override;
    void AddPoint(Vector3 position) override;
    // A distance past the end starts again from the beginning; a negative one counts back from the end.
    Vector3 GetPosition(float dist) const override;

private:
    void Rebuild();
};

}  // namespace Norq
