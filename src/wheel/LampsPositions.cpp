/*
 * Spreads the child objects evenly on a circle of radius dist, clockwise from half a step past the
 * top: with 8 children the first sits at 67.5 degrees, the second at 22.5.
 */
#include "wheel/LampsPositions.h"

#include <cmath>

#include "platform/GameObject.h"

namespace NorqFW {

using namespace Norq;

void LampsPositions::SetPostion() {
    GameObject* g = gameObject();
    const std::size_t n = g->childCount();
    if (n == 0) return;
    const float step = 360.0f / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = 90.0f - step * 0.5f - static_cast<float>(i) * step;
        const float rad = a * 0.017453292f;
        Transform& t = g->GetChild(i)->transform;
        t.localPosition = {dist * std::cos(rad), dist * std::sin(rad), 0};
        t.SetLocalEulerAngles({0, 0, a});
    }
}

}  // namespace NorqFW
