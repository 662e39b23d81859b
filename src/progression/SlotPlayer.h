#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

// The one wallet of the game: the coin balance, the coins won in the spin on screen, the player level
// and the progress towards the next level. Every coin that enters or leaves the game goes through
// here, and every balance or level display listens to the events.
class SlotPlayer : public Component {
public:
    std::int64_t defCoinsCount = 500;
    std::int64_t defFBCoinsCount = 100;
    bool useLevelUpReward = true;
    std::int64_t levelUpReward = 3000;
    bool useBigWinCongratulation = true;
    std::int64_t minWin = 5000;
    bool saveData = false;
    std::string saveCoinsKey = "nq_slot_coins";
    std::string saveFbCoinsKey = "nq_slot_fbcoins";
    std::string saveLevelKey = "nq_slot_level";
    std::string saveLevelProgressKey = "nq_slot_level_progress";
    // The highest level whose level-up reward has been paid. Stored with every level change, so a
    // reward offered but not yet collected survives a restart and is paid once.
    std::string saveLevelRewardedKey = "nq_slot_level_rewarded";

    // (new balance)
    Event<std::int64_t> ChangeCoinsEvent;
    Event<std::int64_t> LoadCoinsEvent;
    // (new progress in percent)
    Event<float> ChangeLevelProgressEvent;
    Event<float> LoadLevelProgressEvent;
    // (new level, coins offered for the levels gained, whether a reward is offered at all)
    Event<int, std::int64_t, bool> ChangeLevelEvent;
    Event<int> LoadLevelEvent;
    // (coins won in the spin on screen)
    Event<std::int64_t> ChangeWinCoinsEvent;
    // (the balance on screen) A spin's win is in Coins from the moment the spin is drawn, but shows
    // only as its win show pays it out.
    Event<std::int64_t> ChangeShownCoinsEvent;

    // The live player, or null.
    static SlotPlayer* Instance() { return InstanceSlot().get(); }

    std::int64_t WinCoins() const { return winCoins_; }
    std::int64_t Coins() const { return coins_; }
    // The balance on screen: Coins less what has been credited but not yet shown.
    std::int64_t ShownCoins() const { return coins_ - unshown_; }
    int Level() const { return level_; }
    float LevelProgress() const { return levelProgress_; }

    bool SaveData() const { return saveData; }
    std::int64_t MinWin() const { return minWin; }
    bool UseBigWinCongratulation() const { return useBigWinCongratulation; }
    std::int64_t LevelUpReward() const { return levelUpReward; }
    bool UseLevelUpReward() const { return useLevelUpReward; }

    // Negative counts charge. A sum beyond the 64-bit range saturates rather than wrapping.
    void AddCoins(std::int64_t count);
    void SetCoinsCount(std::int64_t count);
    // The one-time bonus, granted once per installation (until SetDefaultData).
    void AddFbCoins();
    // Credits a win that is shown later (ShowCredit), so the screen does not give it away early.
    void AddUnshownCoins(std::int64_t count);
    // Shows up to count of the coins credited unshown; ShowAllCredits shows them all.
    void ShowCredit(std::int64_t count);
    void ShowAllCredits() { ShowCredit(unshown_); }
    void AddWinCoins(std::int64_t count);
    void SetWinCoinsCount(std::int64_t count);
    void TakeWin();
    void AddLevel(int count);
    void SetLevel(int count);
    void AddLevelProgress(float count);
    void SetLevelProgress(float count);
    void SetLevelProgress(float count, bool raiseEvent);
    // Stores the level and progress that AddLevelProgress(count) will give, without changing either
    // yet: a spin keeps its progress when the game stops before the spin's show adds it.
    void StoreLevelProgressAhead(float count) const;
    void SetDefaultData();
    // The level-up reward still to be paid for the levels up to upToLevel (at most the current
    // level): levelUpReward for each level above the last one paid; 0 when no reward is offered.
    std::int64_t PendingLevelReward(int upToLevel) const;
    std::int64_t PendingLevelReward() const { return PendingLevelReward(level_); }
    // Pays the pending level-up reward up to upToLevel and marks those levels paid, in one store write.
    // Returns the coins paid.
    std::int64_t TakeLevelReward(int upToLevel);
    int LevelRewarded() const { return levelRewarded_; }
    bool HasMoneyForBet(std::int64_t totalBet) const { return coins_ >= totalBet; }
    void Validate();

    void Awake() override;
    void Start() override;
    void OnValidate() override { Validate(); }
    void OnDestroy() override;
    // Displays and controls wait for the wallet; it loads before them when they start in the same frame.
    int StartOrder() const override { return -100; }

private:
    void SetLevelClamped(std::int64_t count);
    // The paid mark after the level became `level`: it follows a drop, and every rise while no
    // reward is offered.
    int RewardedAt(std::int64_t level) const;
    void StoreLevelRewarded(int value) const;
    void ChangeCoins(std::int64_t count, bool keepShown);
    void RaiseShownIfChanged(std::int64_t oldShown);

    std::int64_t winCoins_ = 0;
    std::int64_t coins_ = 0;
    std::int64_t unshown_ = 0;
    int level_ = 0;
    float levelProgress_ = 0;
    int levelRewarded_ = 0;

    // The running engine's one SlotPlayer.
    static Weak<SlotPlayer>& InstanceSlot();
};

}  // namespace Norq
