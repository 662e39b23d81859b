/*
 * Lays the sectors out in the order WheelController::CollectSectors indexes them, so turning the
 * body counterclockwise by i steps brings sector i to the top; with 8 sectors, sector 2 starts at
 * 0 degrees, on the right.
 */
#include "wheel/SetTextPosition.h"

#include <cmath>

#include "platform/GameObject.h"
#include "wheel/Sector.h"

namespace NorqFW {

using namespace Norq;

void SetTextPosition::SetPostion() {
    const std::vector<Sector*> sectors = gameObject()->GetComponentsInChildren<Sector>(true);
    if (sectors.empty()) return;
    const float step = 360.0f / static_cast<float>(sectors.size());
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const float a = 90.0f - static_cast<float>(i) * step;
        const float rad = a * 0.017453292f;
        Transform& t = sectors[i]->transform();
        t.localPosition = {dist * std::cos(rad), dist * std::sin(rad), 0};
        t.SetLocalEulerAngles({0, 0, a});
    }
}

}  // namespace NorqFW
