#pragma once
#include <algorithm>
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

// Colour along a line or a texture: keys at times in [0, 1], linear between keys, the end keys' colours
// beyond them. Without keys it is white.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::white();
        std::vector<Key> k = keys;
        std::stable_sort(k.begin(), k.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        if (t <= k.front().time) return k.front().color;
        for (std::size_t i = 1; i < k.size(); ++i) {
            if (t <= k[i].time) {
                const float span = k[i].time - k[i - 1].time;
                return Color::Lerp(k[i - 1].color, k[i].color, span > 0 ? (t - k[i - 1].time) / span : 1);
            }
        }
        return k.back().color;
    }
};

}  // namespace Norq
