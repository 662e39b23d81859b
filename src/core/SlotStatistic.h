#pragma once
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
    double bet = 0;
    double winCoins = 0;
    // A free spin's bet was not paid.
    bool isFreeSpin = false;
    std::vector<WinData> lineWins;
    std::optional<WinData> scatterWin;
    std::vector<WinData> jpWins;

    StatisticData() = default;
    // A losing spin.
    StatisticData(double bet, bool isFreeSpin) : bet(bet), isFreeSpin(isFreeSpin) {}
    StatisticData(double bet, double winCoins, bool isFreeSpin, std::vector<WinData> winLines,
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
    static constexpr EngineSlot<InitBalanceTag, double> initBalance{};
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
    static double SumBet() { return R().sumBet; }
    static double SumWin() { return R().sumWin; }

private:
    struct Records {
        std::deque<StatisticData> statisticData;
        double sumBet = 0, sumWin = 0;
    };
    static Records& R();
    static void Account(const StatisticData& d, double sign);
};

}  // namespace Norq
