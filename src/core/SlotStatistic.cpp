/*
 * Keeps the list of spin records with running sums of bets and wins, and turns both into JSON or a
 * line of text. Add is the main path: it loads the stored list once, accounts the new record,
 * drops the oldest beyond the limit and saves if saving is on. Account is the one place that
 * changes the sums record by record, so each push or pop of a record goes with a call to it.
 */
#include "core/SlotStatistic.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "ui/ListWrapper.h"
#include "ui/SettingsStoreExtension.h"

namespace Norq {

namespace {
// The shortest text that reads back as the same number: 10 rather than 10.000000.
std::string Number(double v) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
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
    // A key that is absent gives a neutral value: no pay, no free spins, multipliers of 1.
    WinData w({}, j.value("freeSpins", 0), j.value("pay", 0), j.value("payMult", 1),
              j.value("freeSpinsMult", 1), SceneEvent{});
    // The constructor takes the ids from the cells, and there are none here, so the stored ids are
    // put in afterwards.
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
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& e : *it) out.push_back(WinFromJson(e));
    return out;
}
}  // namespace

std::string StatisticData::ToString() const {
    return "Bet: " + Number(bet) + "; Win Coins: " + Number(winCoins);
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
    // These three keys must be present, since at() throws without them; the win lists fall back to
    // empty and the scatter win to none.
    d.bet = j.at("bet").get<double>();
    d.winCoins = j.at("winCoins").get<double>();
    d.isFreeSpin = j.at("isFreeSpin").get<bool>();
    d.lineWins = WinsFromJson(j, "lineWins");
    d.jpWins = WinsFromJson(j, "jpWins");
    d.scatterWin.reset();
    if (auto it = j.find("scatterWin"); it != j.end() && it->is_object()) d.scatterWin = WinFromJson(*it);
}

SlotStatistic::Records& SlotStatistic::R() {
    return Engine::Current().Service<Records>();
}

// With sign 1 a record enters the sums, with -1 it leaves them. A free spin changes only the win
// sum.
void SlotStatistic::Account(const StatisticData& d, double sign) {
    if (!d.isFreeSpin) R().sumBet += sign * d.bet;
    R().sumWin += sign * d.winCoins;
}

void SlotStatistic::Add(StatisticData sD) {
    if (!init) {
        init = true;
        if (SlotPlayer* p = SlotPlayer::Instance()) initBalance = static_cast<double>(p->Coins());
    }
    // Loading has to come before the new record is accounted, because Load empties the list and
    // the sums.
    if (!loaded) Load();
    Account(sD, 1);
    R().statisticData.push_back(std::move(sD));
    // A loop, because the limit may have been lowered: with 5 records and a limit of 3, the sixth
    // record makes three old ones go. A negative limit counts as 0 and leaves the list empty.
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
    // Marked as loaded so that the next Get or Add does not read the store again.
    loaded = true;
    init = false;
    initBalance = 0;
}

std::string SlotStatistic::StatisticLine() {
    const auto& list = Get();
    // Bets of 200 and wins of 150 give 75. Without a paid bet the result is 0 instead of a
    // division by zero.
    const double payout = R().sumBet > 0 ? R().sumWin / R().sumBet * 100.0 : 0.0;
    const SlotPlayer* p = SlotPlayer::Instance();
    return "Statistic, balance :" + std::to_string(p ? p->Coins() : 0) + " ; sum bet: " + Number(R().sumBet) +
           " ;sum payout: " + Number(R().sumWin) + " ;spins: " + std::to_string(list.size()) +
           " ; payout %: " + Number(payout);
}

void SlotStatistic::PrintStatistic() {
    if (Log::MinLevel() > LogLevel::Info) return;
    Log::Info(StatisticLine());
}

}  // namespace Norq
