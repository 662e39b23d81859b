#include "progression/SlotPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "util/CoinMath.h"
#include "util/SettingsStoreExtension.h"

namespace Norq {

namespace {
struct SlotPlayerInstance {
    Weak<SlotPlayer> instance;
};
}  // namespace

// The slot belongs to the engine's services, so the live player is looked up per running engine.
Weak<SlotPlayer>& SlotPlayer::InstanceSlot() {
    return Engine::Current().Service<SlotPlayerInstance>().instance;
}

namespace {

// A stored progress that is not a number (a damaged store) must not turn into levels.
float SaneProgress(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// Whole hundreds beyond this many levels cannot change the level any more (it stops at the int range);
// clamping first keeps the conversion to an integer defined for any float.
constexpr double kMostWholeProgress = static_cast<double>(std::numeric_limits<int>::max()) * 100.0;

// A stored progress of this much or more is not one the game wrote: a hundred levels at once.
constexpr float kMostStoredProgress = 100.0f * 100.0f;

std::int64_t WholeLevels(float value) {
    return static_cast<std::int64_t>(std::min<double>(std::trunc(value), kMostWholeProgress)) / 100;
}
}  // namespace

void SlotPlayer::Awake() {
    // The first player to wake keeps the slot; a later one removes its whole game object and
    // leaves the slot alone.
    if (SlotPlayer* live = InstanceSlot().get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = this;
}

void SlotPlayer::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and must not clear the slot of the live
    // player.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void SlotPlayer::Validate() {
    defCoinsCount = std::max<std::int64_t>(0, defCoinsCount);
    defFBCoinsCount = std::max<std::int64_t>(0, defFBCoinsCount);
    levelUpReward = std::max<std::int64_t>(0, levelUpReward);
}

void SlotPlayer::Start() {
    Validate();

    coins_ = saveData
                 ? std::max<std::int64_t>(0, SettingsStoreExtension::GetLong(saveCoinsKey, defCoinsCount))
                 : defCoinsCount;
    LoadCoinsEvent(coins_);

    level_ = saveData ? std::max(0, SettingsStore::GetInt(saveLevelKey, 0)) : 1;
    // A store from before the mark was kept has nothing pending.
    levelRewarded_ = saveData && SettingsStore::HasKey(saveLevelRewardedKey)
                         ? std::clamp(SettingsStore::GetInt(saveLevelRewardedKey, level_), 0, level_)
                         : level_;
    LoadLevelEvent(level_);

    float progress = saveData ? SettingsStore::GetFloat(saveLevelProgressKey, 0) : 0.0f;
    // The game stores a progress inside one level; a little more (from an older game) still turns
    // into levels at load, but a value beyond that, below zero or not a number is a damaged store, and
    // must neither hand out levels and their rewards nor reach an integer conversion.
    if (!(progress >= 0 && progress < kMostStoredProgress)) {
        SettingsStore::ReportUnreadable(saveLevelProgressKey, "is not a progress from 0 to 100");
        progress = 0;
    }
    SetLevelProgress(progress, false);
    LoadLevelProgressEvent(levelProgress_);
}

void SlotPlayer::AddCoins(std::int64_t count) {
    if (Log::MinLevel() <= LogLevel::Info) Log::Info("add coins: " + std::to_string(count));
    // A charge larger than the balance ends at 0, not below: 50 coins less 80 leaves 0. Callers
    // that must refuse it ask HasMoneyForBet first.
    SetCoinsCount(CoinMath::Change(coins_, count));
}

void SlotPlayer::SetCoinsCount(std::int64_t count) {
    ChangeCoins(count, false);
}

// Sets the balance and decides how much of it stays hidden. With keepShown the screen balance
// stays put and the difference becomes unshown; otherwise the change shows at once and the hidden
// part stays as it was.
void SlotPlayer::ChangeCoins(std::int64_t count, bool keepShown) {
    const std::int64_t value = std::max<std::int64_t>(0, count);
    if (value == coins_) return;
    const std::int64_t oldShown = ShownCoins();
    coins_ = value;
    // From 1000 coins, all shown, a hidden win of 300 gives coins_ 1300 and unshown_ 300, so 1000
    // still shows. Setting the balance to 200 then cuts unshown_ to 200, which keeps ShownCoins at
    // 0 rather than below.
    unshown_ = keepShown ? std::max<std::int64_t>(0, coins_ - oldShown) : std::min(unshown_, coins_);
    // Stored before anyone hears of it: a crash inside a listener keeps the new balance.
    if (saveData) SettingsStoreExtension::SetLong(saveCoinsKey, coins_);
    ChangeCoinsEvent(coins_);
    RaiseShownIfChanged(oldShown);
}

void SlotPlayer::AddUnshownCoins(std::int64_t count) {
    // Only credits can be hidden; charges go through AddCoins.
    if (count <= 0) return;
    if (Log::MinLevel() <= LogLevel::Info) Log::Info("add coins: " + std::to_string(count));
    ChangeCoins(CoinMath::Change(coins_, count), true);
}

void SlotPlayer::ShowCredit(std::int64_t count) {
    if (count <= 0 || unshown_ == 0) return;
    const std::int64_t oldShown = ShownCoins();
    // Takes at most what is left, so unshown_ never drops below 0: with 300 hidden, a count of
    // 1000 shows 300. The balance and the store do not change.
    unshown_ -= std::min(count, unshown_);
    RaiseShownIfChanged(oldShown);
}

void SlotPlayer::RaiseShownIfChanged(std::int64_t oldShown) {
    if (ShownCoins() != oldShown) ChangeShownCoinsEvent(ShownCoins());
}

void SlotPlayer::AddFbCoins() {
    if (SettingsStore::GetInt(saveFbCoinsKey, 0) != 0) return;
    // The flag is set before the coins are added, so a listener calling this again during AddCoins
    // gets no second bonus. It is stored even when saveData is off.
    SettingsStore::SetInt(saveFbCoinsKey, 1);
    AddCoins(defFBCoinsCount);
}

void SlotPlayer::AddWinCoins(std::int64_t count) {
    SetWinCoinsCount(CoinMath::Change(winCoins_, count));
}

void SlotPlayer::SetWinCoinsCount(std::int64_t count) {
    const std::int64_t value = std::max<std::int64_t>(0, count);
    if (value == winCoins_) return;
    winCoins_ = value;
    ChangeWinCoinsEvent(winCoins_);
}

void SlotPlayer::TakeWin() {
    // The balance is credited before the win is cleared, since the amount is read from winCoins_.
    AddCoins(winCoins_);
    SetWinCoinsCount(0);
}

void SlotPlayer::AddLevel(int count) {
    // Widened to 64 bits before adding, so a level near the int limit is clamped instead of
    // overflowing.
    SetLevelClamped(static_cast<std::int64_t>(level_) + count);
}

void SlotPlayer::SetLevel(int count) {
    SetLevelClamped(count);
}

void SlotPlayer::SetLevelClamped(std::int64_t count) {
    const int value = static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
    if (value == level_) return;
    const int old = level_;
    level_ = value;
    if (saveData) {
        // The level and its paid mark land together: a reward offered now is kept until collected.
        SettingsBatch batch;
        SettingsStore::SetInt(saveLevelKey, level_);
        levelRewarded_ = RewardedAt(level_);
        StoreLevelRewarded(levelRewarded_);
    } else {
        levelRewarded_ = RewardedAt(level_);
    }
    const std::int64_t reward =
        std::max<std::int64_t>(0, CoinMath::Mul(levelUpReward, static_cast<std::int64_t>(value) - old));
    ChangeLevelEvent(level_, reward, useLevelUpReward);
}

void SlotPlayer::AddLevelProgress(float count) {
    SetLevelProgress(levelProgress_ + count, true);
}

void SlotPlayer::SetLevelProgress(float count) {
    SetLevelProgress(count, true);
}

void SlotPlayer::SetLevelProgress(float count, bool raiseEvent) {
    float value = SaneProgress(count);
    if (value < 0) value = 0;
    if (value >= 100) {
        // Whatever lies above the whole hundreds is dropped, not carried into the new level.
        SetLevelClamped(static_cast<std::int64_t>(level_) + WholeLevels(value));
        value = 0;
    }
    if (value == levelProgress_) return;
    levelProgress_ = value;
    if (saveData) SettingsStore::SetFloat(saveLevelProgressKey, levelProgress_);
    if (raiseEvent) ChangeLevelProgressEvent(levelProgress_);
}

void SlotPlayer::StoreLevelProgressAhead(float count) const {
    if (!saveData) return;
    // The same steps as SetLevelProgress, on copies.
    float value = SaneProgress(levelProgress_ + count);
    if (value < 0) value = 0;
    std::int64_t level = level_;
    if (value >= 100) {
        level = std::clamp<std::int64_t>(CoinMath::Change(level, WholeLevels(value)), 0,
                                         std::numeric_limits<int>::max());
        value = 0;
    }
    SettingsBatch batch;
    SettingsStore::SetInt(saveLevelKey, static_cast<int>(level));
    SettingsStore::SetFloat(saveLevelProgressKey, value);
    StoreLevelRewarded(RewardedAt(level));
}

int SlotPlayer::RewardedAt(std::int64_t level) const {
    const int l = static_cast<int>(std::clamp<std::int64_t>(level, 0, std::numeric_limits<int>::max()));
    if (!useLevelUpReward || levelUpReward <= 0) return l;
    return std::min(levelRewarded_, l);
}

void SlotPlayer::StoreLevelRewarded(int value) const {
    if (!saveData) return;
    if (SettingsStore::HasKey(saveLevelRewardedKey) &&
        SettingsStore::GetInt(saveLevelRewardedKey, -1) == value)
        return;
    SettingsStore::SetInt(saveLevelRewardedKey, value);
}

std::int64_t SlotPlayer::PendingLevelReward(int upToLevel) const {
    if (!useLevelUpReward || levelUpReward <= 0) return 0;
    const int to = std::min(upToLevel, level_);
    if (to <= levelRewarded_) return 0;
    return CoinMath::Mul(levelUpReward, static_cast<std::int64_t>(to) - levelRewarded_);
}

std::int64_t SlotPlayer::TakeLevelReward(int upToLevel) {
    const std::int64_t reward = PendingLevelReward(upToLevel);
    if (reward <= 0) return 0;
    SettingsBatch batch;
    levelRewarded_ = std::min(upToLevel, level_);
    StoreLevelRewarded(levelRewarded_);
    AddCoins(reward);
    return reward;
}

void SlotPlayer::SetDefaultData() {
    SetCoinsCount(defCoinsCount);
    // Clearing the flag lets AddFbCoins grant its bonus again.
    SettingsStore::SetInt(saveFbCoinsKey, 0);
    SetLevel(0);
    SetLevelProgress(0, true);
}

}  // namespace Norq
