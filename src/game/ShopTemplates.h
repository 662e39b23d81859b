#pragma once
#include <cstdint>
#include <functional>

#include "platform/Template.h"
#include "progression/TimeSpanHolder.h"

namespace Norq {

class GameObject;
class Purchaser;
class DealSaleController;

// The shop and the timed deal: coin packs paid for by watching a rewarded ad, never with money.
class ShopTemplates {
public:
    static constexpr const char* kShop = "Shop";
    static constexpr const char* kDealSale = "DealSale";
    static constexpr const char* kNoMoney = "NoMoney";
    static constexpr const char* kCoinsPack = "coins_5000";
    static constexpr const char* kDealPack = "deal_pack";
    static constexpr std::int64_t kPackCoins = 5000;
    static constexpr std::int64_t kDealCoins = 25000;
    // The deal is on for three hours, then off for three.
    static constexpr TimeSpanHolder kWorkingSpan{0, 3, 0, 0};
    static constexpr TimeSpanHolder kPausedSpan{0, 3, 0, 0};

    // The catalogue with the purchase windows and the ad-paid purchase, on a new object under parent.
    static Purchaser* AddCatalogue(GameObject* parent = nullptr);
    // The lobby's part: the catalogue, the deal's cycle and the bottom bar with the SHOP button
    // (bottom left) and the deal's banner (bottom centre).
    static void AddToLobby(GameObject* canvas);
    // A machine's part: the catalogue and the offer shown when the balance does not cover the bet.
    static void AddToMachine();

    // The packs, the deal's highlighted while it is on.
    static Template ShopWindow();
    // The deal's pack with its countdown.
    static Template DealSaleWindow();
    // "You have no money." with WATCH AD and, when lowerBet is set, LOWER BET.
    static Template NoMoneyWindow(std::function<void()> lowerBet);

    // Opens a window unless one of its kind is open already.
    static void Open(const Template& window);
};

}  // namespace Norq
