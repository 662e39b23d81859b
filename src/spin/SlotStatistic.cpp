/*
 * Keeps the engine's spin records together with running sums of bets and wins. A new record enters
 * both the sums and the list, and the oldest leave both while the list is over its limit, so the
 * two stay in step. The list is read from the settings store on first use and, when saving is on,
 * written back whole after each added record.
 */
#include "spin/SlotStatistic.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "util/ListWrapper.h"
#include "util/SettingsStoreExtension.h"

namespace Norq {

namespace {
std::int64_t Clamp64(__int128 v) {
    constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    return v > hi ? hi : v < lo ? lo : static_cast<std::int64_t>(v);
}

// The shortest text that reads back as the same number: 10 rather than 10.000000.
std::string Number(double v) {
    // A double's shortest form takes at most 24 characters, so the buffer suffices and the error
    // code goes unchecked.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

nlohmann::json WinToJson(const WinData& w) {
    return {{"pay", w.pay},
            {"freeSpins", w.freeSpins},
            {"payMult", w.payMult},
            {"freeSpinsMult", w.freeSpinsMult},
            {"symbIDs", w.symbIDs}};
}

WinData WinFromJson(const nlohmann::json& j) {
    // A restored win has no symbols and an empty event. Missing multipliers become 1, which leaves
    // a product unchanged.
    WinData w({}, j.value("freeSpins", 0), j.value("pay", 0), j.value("payMult", 1),
              j.value("freeSpinsMult", 1), SceneEvent{});
    w.symbIDs = j.value("symbIDs", std::vector<int>{});
    return w;
}

nlohmann::json WinsToJson(const std::vector<WinData>& wins) {
    nlohmann::json a = nlohmann::json::array();
    for (const WinData& w : wins) a.push_back(WinToJson(w));
    return a;
}

std::vector<WinData> WinsFromJson(const nlohmann::json& j, const char* key) {
    std::vector<WinData> out;
    // A missing key or a non-array value yields an empty list.
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& e : *it) out.push_back(WinFromJson(e));
    return out;
}
}  // namespace

std::string StatisticData::ToString() const {
    return "Bet: " + std::to_string(bet) + "; Win Coins: " + std::to_string(winCoins);
}

void to_json(nlohmann::json& j, const StatisticData& d) {
    j = {{"bet", d.bet},
         {"winCoins", d.winCoins},
         {"isFreeSpin", d.isFreeSpin},
         {"lineWins", WinsToJson(d.lineWins)},
         {"scatterWin", d.scatterWin ? WinToJson(*d.scatterWin) : nlohmann::json(nullptr)},
         {"jpWins", WinsToJson(d.jpWins)}};
}

void from_json(const nlohmann::json& j, StatisticData& d) {
    // These three fields are required: at() throws when one is missing, unlike the win lists
    // below.
    d.bet = j.at("bet").get<std::int64_t>();
    d.winCoins = j.at("winCoins").get<std::int64_t>();
    d.isFreeSpin = j.at("isFreeSpin").get<bool>();
    d.lineWins = WinsFromJson(j, "lineWins");
    d.jpWins = WinsFromJson(j, "jpWins");
    // Clears a scatter win left in a reused record, since a stored null assigns nothing.
    d.scatterWin.reset();
    if (auto it = j.find("scatterWin"); it != j.end() && it->is_object()) d.scatterWin = WinFromJson(*it);
}

SlotStatistic::Records& SlotStatistic::R() {
    return Engine::Current().Service<Records>();
}

// A sign of 1 enters a record and -1 takes it out again. A free spin with bet 20 and win 50
// changes only the win sum, by 50.
void SlotStatistic::Account(const StatisticData& d, int sign) {
    if (!d.isFreeSpin) R().sumBet += sign * static_cast<__int128>(d.bet);
    R().sumWin += sign * static_cast<__int128>(d.winCoins);
}

std::int64_t SlotStatistic::SumBet() {
    return Clamp64(R().sumBet);
}

std::int64_t SlotStatistic::SumWin() {
    return Clamp64(R().sumWin);
}

void SlotStatistic::Add(StatisticData sD) {
    if (!init) {
        init = true;
        if (SlotPlayer* p = SlotPlayer::Instance()) initBalance = p->Coins();
    }
    // Must come before the append, because Load empties the list and the sums.
    if (!loaded) Load();
    // Counted before the move below empties the record's win lists.
    Account(sD, 1);
    R().statisticData.push_back(std::move(sD));
    // A loop, since maxCount may have been lowered by more than one. A limit of zero or less drops
    // even the record just added.
    while (static_cast<int>(R().statisticData.size()) > std::max(0, maxCount.value())) {
        Account(R().statisticData.front(), -1);
        R().statisticData.pop_front();
    }
    if (save) Save();
}

const std::deque<StatisticData>& SlotStatistic::Get() {
    if (!loaded) Load();
    return R().statisticData;
}

void SlotStatistic::Load() {
    R().statisticData.clear();
    R().sumBet = R().sumWin = 0;
    if (save && SettingsStore::HasKey(saveKey)) {
        auto stored = SettingsStoreExtension::GetObject(saveKey, ListWrapper<StatisticData>{});
        for (auto& d : stored.list) {
            Account(d, 1);
            R().statisticData.push_back(std::move(d));
        }
    }
    // Set even when nothing was stored, so later calls don't load again and wipe new records.
    loaded = true;
}

void SlotStatistic::Save() {
    ListWrapper<StatisticData> w(
        std::vector<StatisticData>(R().statisticData.begin(), R().statisticData.end()));
    SettingsStoreExtension::SetObject(saveKey, w);
}

void SlotStatistic::Clear() {
    SettingsStore::DeleteKey(saveKey);
    R().statisticData.clear();
    R().sumBet = R().sumWin = 0;
    loaded = true;
    init = false;
    initBalance = 0;
}

std::string SlotStatistic::StatisticLine() {
    // Get loads the list if needed, so it has to run before the sums are read. Bets of 200 and
    // wins of 150 give 75 percent; no paid bets give 0.
    const auto& list = Get();
    // A ratio for reading only; the sums themselves stay whole.
    const double payout =
        R().sumBet > 0 ? static_cast<double>(R().sumWin) / static_cast<double>(R().sumBet) * 100.0 : 0.0;
    const SlotPlayer* p = SlotPlayer::Instance();
    return "Statistic, balance :" + std::to_string(p ? p->Coins() : 0) +
           " ; sum bet: " + std::to_string(SumBet()) + " ;sum payout: " + std::to_string(SumWin()) +
           " ;spins: " + std::to_string(list.size()) + " ; payout %: " + Number(payout);
}

void SlotStatistic::PrintStatistic() {
    // Leaves before the line is built when the log level would drop it.
    if (Log::MinLevel() > LogLevel::Info) return;
    Log::Info(StatisticLine());
}

}  // namespace Norq
