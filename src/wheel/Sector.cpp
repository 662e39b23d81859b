/*
 * Holds a sector's prize and the text that shows it. SetCoins clamps the amount and rewrites the
 * text at once, while OnValidate only clamps, so a direct write to coins shows after the next
 * RefreshText. WheelController calls PlayHit when the wheel comes to rest on the sector.
 */
#include "wheel/Sector.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace NorqFW {

using namespace Norq;

void Sector::SetCoins(std::int64_t value) {
    coins = std::max<std::int64_t>(0, value);
    RefreshText();
}

void Sector::OnValidate() {
    coins = std::max<std::int64_t>(0, coins);
    destroyTime = std::max(0.0f, destroyTime);
}

GameObject* Sector::Text() const {
    if (TextMesh* t = textMesh.get()) return t->gameObject();
    if (UIText* t = text.get()) return t->gameObject();
    return nullptr;
}

std::string Sector::FormatCoins(std::int64_t value) {
    const bool negative = value < 0;
    // Through the unsigned magnitude, so the smallest 64-bit value formats too.
    std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(m);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // n - i digits are still to come: 2500000 gets spaces at i = 1 and 4, while i > 0 keeps
        // 100000 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(' ');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

void Sector::RefreshText() {
    const std::string s = FormatCoins(coins);
    if (TextMesh* t = textMesh.get()) t->text = s;
    if (UIText* t = text.get()) t->text = s;
}

void Sector::PlayHit(GameObject* parent, Vector3 localPosition) {
    for (const Template& prefab : hitPrefabs) {
        GameObject* effect = prefab.Instantiate(parent);
        if (!effect) continue;
        effect->transform.localPosition = localPosition;
        Destroy(effect, destroyTime);
    }
    hitEvent();
}

}  // namespace NorqFW
