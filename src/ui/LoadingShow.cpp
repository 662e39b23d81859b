/*
 * Animates the label and pictures from one clock of unscaled time, so a changed time scale does
 * not affect it. The bar counts as full from 0.99; a missing bar counts as still loading.
 */
#include "ui/LoadingShow.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace Norq {

void LoadingShow::Update() {
    time_ += Time::unscaledDeltaTime();
    const PSlider* b = bar.get();
    const bool full = b && b->FillAmount() >= 0.99f;
    if (UIText* t = label.get()) {
        // Cycles through 0 to 3 dots: with dotTime 0.25, 0.6 s gives two and 1.0 s gives none
        // again.
        const int dots = static_cast<int>(time_ / std::max(dotTime, 0.01f)) % 4;
        t->text = full ? readyText : loadingText + std::string(static_cast<std::size_t>(dots), '.');
    }
    const float hop = std::max(hopTime, 0.01f);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject* g = pictures[i].get();
        if (!g) continue;
        float scale = 1;
        if (full) {
            // Each picture swells in its own slice of the hop, left to right.
            const float slice = hop / static_cast<float>(pictures.size());
            // With a hop of 0.6 s and three pictures, picture 1 starts at 0.2 s and peaks at 1.18
            // at 0.4 s.
            const float phase = std::fmod(time_, hop) - slice * static_cast<float>(i);
            if (phase >= 0 && phase < slice * 2)
                scale = 1 + 0.18f * std::sin(3.14159265f * phase / (slice * 2));
        }
        g->transform.localScale = {scale, scale, 1};
    }
}

}  // namespace Norq
