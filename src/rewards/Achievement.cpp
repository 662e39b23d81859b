/*
 * Counts progress towards a target and lets the reward be taken once the target is achieved. The
 * count and the taken mark are kept in the settings store under separate keys, and each has its
 * own load and reset. Taking the reward only raises RewardReceivedEvent; the coins reach the
 * wallet through the listener that AddRewardHandler connects.
 */
#include "rewards/Achievement.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "rewards/AchievementsLine.h"

namespace Norq {

void Achievement::OnValidate() {
    targetCount = std::max(0, targetCount);
    achReward = std::max(0, achReward);
}

bool Achievement::Counts(const std::string& machineID) const {
    // An empty list means every machine counts.
    return machineIDs.empty() ||
           std::find(machineIDs.begin(), machineIDs.end(), machineID) != machineIDs.end();
}

// Stores the value as given, with no clamping and no event; ResetCurrentCount raises the event
// itself.
void Achievement::SetCount(int value) {
    currentCount_ = value;
    SettingsStore::SetInt(SaveCountName(), currentCount_);
}

void Achievement::IncCurrentCount() {
    IncCurrentCount(1);
}

void Achievement::IncCurrentCount(std::int64_t count) {
    std::int64_t sum = 0;
    // A sum past the 64-bit range saturates here, and the clamp below then brings it to the
    // target.
    if (__builtin_add_overflow(static_cast<std::int64_t>(currentCount_), count, &sum))
        sum = count > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    // With target 10, adding 5 to 8 stores 10. A loaded count above the target also drops to it on
    // the next call. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    const int value = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(0, targetCount)));
    currentCount_ = value;
    ChangeCurrentCountEvent(currentCount_, targetCount);
    if (dLog) Log::Info(GetUniqueName() + " target " + std::to_string(currentCount_));
    SettingsStore::SetInt(SaveCountName(), currentCount_);
}

void Achievement::ResetCurrentCount() {
    if (currentCount_ == 0) return;
    SetCount(0);
    ChangeCurrentCountEvent(0, targetCount);
    if (dLog) Log::Info("Reset current count");
}

void Achievement::OnGetRewardEvent() {
    // Taken once: a second call (a double tap, a second line) must not credit again. Without a
    // wallet the coins would have nowhere to go, so the reward waits.
    if (rewardReceived_ || !TargetAchieved() || !SlotPlayer::Instance()) return;
    // The batch stays open while the event runs, so the taken mark and the coins a listener stores
    // are written together.
    SettingsBatch batch;
    // Marked before the event, so a listener that calls back in finds the reward already taken.
    rewardReceived_ = true;
    SettingsStore::SetInt(SaveRewardReceivedName(), 1);
    RewardReceivedEvent(achReward);
}

// Marks the reward as taken without raising RewardReceivedEvent, so no coins are paid.
void Achievement::SetRewardReceived() {
    rewardReceived_ = true;
    SettingsStore::SetInt(SaveRewardReceivedName(), 1);
}

void Achievement::ResetRewardReceived() {
    if (dLog) Log::Info("Reset reward received");
    // The count is left as it is; ResetCurrentCount clears that separately.
    rewardReceived_ = false;
    SettingsStore::SetInt(SaveRewardReceivedName(), 0);
    ResetReceivedEvent();
}

void Achievement::LoadRewardReceived() {
    // A missing key reads as not taken.
    rewardReceived_ = SettingsStore::GetInt(SaveRewardReceivedName(), 0) == 1;
}

void Achievement::LoadCurrentCount() {
    // Shown as stored, also above the target; a damaged negative count reads as none.
    currentCount_ = std::max(0, SettingsStore::GetInt(SaveCountName(), 0));
}

GameObject* Achievement::CreateGuiLine(GameObject* parent) {
    if (!achievementsLinePrefab) return nullptr;
    AchievementsLine* line = AchievementsLine::CreateInstance(achievementsLinePrefab, parent, this);
    return line ? line->gameObject() : nullptr;
}

void Achievement::AddRewardHandler() {
    Listen(RewardReceivedEvent, [](int reward) {
        // The wallet is looked up at payment, not at connection, so it may be created after this
        // handler.
        if (SlotPlayer* p = SlotPlayer::Instance()) p->AddCoins(reward);
    });
}

}  // namespace Norq
