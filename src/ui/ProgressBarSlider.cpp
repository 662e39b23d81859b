#include "ui/ProgressBarSlider.h"

#include <cmath>

namespace Norq {

void ProgressBarSlider::SetFillAmount(float fillAmount) {
    // In single precision, where 0.7 * 10 rounds to 7 rather than just below it.
    const float tenths = fillAmount * 10.0f;
    const double lit = std::floor(static_cast<double>(tenths));
    for (std::size_t i = 0; i < full.size(); ++i)
        if (UIImage* image = full[i].get()) image->SetEnabled(lit >= static_cast<double>(i + 1));
}

}  // namespace Norq
