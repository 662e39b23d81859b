/*
 * Works out how much a progressive jackpot grows per spin and tests whether a window wins it.
 * Negative amounts count as 0 and a symbol count below 1 as 1, whoever filled in the rule.
 */
#include "core/math/JackpotRule.h"

#include <algorithm>

#include "util/CoinMath.h"

namespace Norq {

std::int64_t JackpotRule::GrowthPerSpin() const {
    const std::int64_t value = std::max<std::int64_t>(incValue, 0);
    if (incType == JackPotIncType::Const) return value;
    // In integers: a percentage of a large start amount stays exact where a double would round.
    const __int128 step = static_cast<__int128>(std::max<std::int64_t>(startAmount, 0)) * value / 100;
    return step > CoinMath::kMaxCoins ? CoinMath::kMaxCoins : static_cast<std::int64_t>(step);
}

int JackpotRule::Find(const std::vector<std::vector<int>>& window, std::vector<int>& counts) const {
    const int need = std::max(symbolsCount, 1);
    // Starting from symbolId makes counts long enough for the lookup below even when that symbol
    // is not in the window.
    int maxId = symbolId;
    for (const auto& col : window)
        for (int id : col) maxId = std::max(maxId, id);
    if (maxId < 0) return -1;
    counts.assign(static_cast<std::size_t>(maxId) + 1, 0);
    for (const auto& col : window)
        for (int id : col)
            if (id >= 0) ++counts[static_cast<std::size_t>(id)];
    // Equality, not "at least": with need 3, a window showing the symbol four times does not win.
    if (symbolId >= 0) return counts[static_cast<std::size_t>(symbolId)] == need ? symbolId : -1;
    for (const auto& col : window)
        for (int id : col)
            if (id >= 0 && counts[static_cast<std::size_t>(id)] == need) return id;
    return -1;
}

}  // namespace Norq
