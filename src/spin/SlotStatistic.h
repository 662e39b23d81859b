#pragma once
#include <cstdint>
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/WinData.h"
#include "platform/EngineSlot.h"

namespace Norq {

// What one spin cost and gave.
struct StatisticData {
    // Line bet x selected lines x hold multiplier.
    std::int64_t bet = 0;
    std::int64_t winCoins = 0;
    // A free spin's bet was not paid.
    bool isFreeSpin = false;
    std::vector<WinData> lineWins;
    std::optional<WinData> scatterWin;
    std::vector<WinData> jpWins;

    StatisticData() = default;
    // A losing spin.
    StatisticData(std::int64_t bet, bool isFreeSpin) : bet(bet), isFreeSpin(isFreeSpin) {}
    StatisticData(std::int64_t bet, std::int64_t winCoins, bool isFreeSpin, std::vector<WinData> winLines,
                  std::optional<WinData> scatterWin, std::vector<WinData> winJPs)
        : bet(bet),
          winCoins(winCoins),
          isFreeSpin(isFreeSpin),
          lineWins(std::move(winLines)),
          scatterWin(std::move(scatterWin)),
          jpWins(std::move(winJPs)) {}

    std::string ToString() const;
};

// Stored without the symbol cells (they belong to the scene): numbers and symbol ids only.
void to_json(nlohmann::json& j, const StatisticData& d);
void from_json(const nlohmann::json& j, StatisticData& d);

// The spin records of the running game, newest last, at most maxCount of them. The machine adds one
// after every spin; the sums for the printout are kept as records come and go, so printing after
// every spin costs nothing however long the list is.
class SlotStatistic {
public:
    SlotStatistic() = delete;

    // The switches and the list belong to the running engine: a new engine starts with none of them.
    struct LoadedTag;
    struct MaxCountTag;
    struct SaveTag;
    struct InitBalanceTag;
    struct InitTag;
    static constexpr EngineSlot<LoadedTag, bool, false> loaded{};
    static inline const std::string saveKey = "nq_slot_statistic";
    static constexpr EngineSlot<MaxCountTag, int, 10000> maxCount{};
    static constexpr EngineSlot<SaveTag, bool, false> save{};
    // The player's coins at the first recorded spin.
    static constexpr EngineSlot<InitBalanceTag, std::int64_t> initBalance{};
    static constexpr EngineSlot<InitTag, bool, false> init{};

    static void Add(StatisticData sD);
    static const std::deque<StatisticData>& Get();
    static void Load();
    static void Save();
    // Deletes the stored list and starts an empty one (the next record takes the balance again).
    static void Clear();
    static void PrintStatistic();
    // The printed line, for whoever wants it without the log.
    static std::string StatisticLine();

    // Bets of paid spins and wins of all spins in the list.
    // Saturated at the 64-bit range.
    static std::int64_t SumBet();
    static std::int64_t SumWin();

private:
    struct Records {
        std::deque<StatisticData> statisticData;
        // Wider than any one amount: records leave the sums again when the list is trimmed.
        __int128 sumBet = 0, sumWin = 0;
    };
    static Records& R();
    static void Account(const StatisticData& d, int sign);
};

}  // namespace Norq
