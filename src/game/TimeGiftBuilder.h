#pragma once
#include <cstdint>

#include "platform/Math3D.h"

namespace Norq {

class GameObject;
class TimeGiftController;
class TimeGiftGUIController;
class UIButton;
class UIText;

// The time gift in the lobby's header: a countdown under a small gift while it runs, a gift button
// once a gift is ready, and the amount flying up from the button when it is taken.
class TimeGiftBuilder {
public:
    static constexpr int kGiftMinutes = 20;
    // A gift is worth about one spin of the dearest machine at its default bet, many of the cheapest.
    static constexpr std::int64_t kMinCoins = 200;
    static constexpr std::int64_t kMaxCoins = 400;
    // Left of the header's title, clear of the balance strip that ends 263 points left of the centre.
    static constexpr Vector2 kPosition{-205, 0};
    static constexpr Vector2 kSize{110, 116};

    struct Gift {
        TimeGiftController* controller = nullptr;
        TimeGiftGUIController* display = nullptr;
        UIButton* button = nullptr;
        UIText* countdown = nullptr;
    };
    // Builds the gift on the header (its centre as the anchor).
    static Gift Build(GameObject* header);
};

}  // namespace Norq
