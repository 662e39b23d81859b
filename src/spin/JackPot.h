#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/math/JackpotRule.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Norq {

class GameObject;
class SlotController;
class SlotControls;
class SlotSymbol;
class UIText;

// A progressive jackpot of one machine, under the machine's controls. Its amount grows after every spin
// and is won by an exact count of one symbol in the window; both happen when the spin is settled, in the
// same store batch as the bet and the coins (SlotController::SettleSpin), so that the show afterwards
// only presents what was already paid.
class JackPot : public Component {
public:
    std::string jpName;
    Weak<SlotController> slot;
    Weak<SlotControls> controls;
    int jp_symbol_id = -1;
    std::int64_t startAmount = 0;
    JackPotIncType incType = JackPotIncType::Const;
    std::int64_t incValue = 1;
    int symbolsCount = 7;
    Weak<UIText> titleText;
    Weak<UIText> amountText;
    std::string coinsFormat = "0,0";
    // The window opened for a win (a message window: caption, amount, display time).
    Template jackPotWinPuPrefab;
    // Made under the jackpot while its win is shown; holds a JackPotWin.
    Template jackPotWinPrefab;
    std::vector<Weak<GameObject>> winRenderers;
    // The coin fountains and lamps of the win show, as hooks: fountainCount fountains jump through
    // jumpFountain(index); flashLamps(true) flashes the lamps in sequence, flashLamps(false) puts them out.
    int fountainCount = 0;
    std::function<void(int)> jumpFountain;
    std::function<void(bool)> flashLamps;

    // (new amount)
    Event<std::int64_t> ChangeEvent;
    Event<std::int64_t> LoadEvent;

    static constexpr const char* kKeyInfix = "_nq_slot_jackpot_";

    std::int64_t Amount() const { return amount_; }
    const std::string& JpName() const { return jpName; }
    std::string MachineID() const;
    // The stored amount lives under this key.
    std::string SaveKey() const;
    static std::string SaveKey(const std::string& machineID, const std::string& jpName);
    bool SaveData() const;
    // The rule the spin resolver evaluates for this jackpot.
    JackpotRule Rule() const;
    std::int64_t GrowthPerSpin() const { return Rule().GrowthPerSpin(); }

    // The amount never falls below startAmount; a change is stored (with SaveData) and announced.
    void SetCount(std::int64_t count);
    void Add(std::int64_t count);
    void ResetAmount() { SetCount(startAmount); }
    // One spin's growth.
    void Increase();
    void Load();

    // The stored amount of any machine's jackpot: the larger of it and defaultValue.
    static std::int64_t GetJPAmount(const std::string& machineID, const std::string& jpName,
                                    std::int64_t defaultValue);

    // Pays the won amount at settling: returns what is paid (0 below one coin, and then nothing
    // resets) and resets the jackpot; the amount stays on the displays until the win is shown.
    std::int64_t PayWin();
    // Paid at the last settling and not yet shown.
    std::int64_t PendingWin() const { return pendingWin_; }
    // A win left unshown (its show was cut short) is not shown later.
    void ClearPendingWin();

    // The winning cells of the settled spin, from its outcome.
    virtual void SearchWin();
    bool HaveWin() const { return haveWin_; }
    const std::vector<Weak<SlotSymbol>>& WinSymbols() const { return winSymbols_; }
    void ResetWin() {
        haveWin_ = false;
        winSymbols_.clear();
    }
    // Shows the paid win: the win animation, the window; the displays take the amount after the reset.
    virtual void WinShow();
    virtual void WinCancel();
    bool WinShown() const { return winObject_.get() != nullptr; }
    void WinSymbolsPlay(const std::string& winTag, float winShowTime, std::function<void()> completeCallBack);
    virtual void WinSymbolsPlayCancel();
    virtual void ShowWinSymbolsParticles(bool activate);

    void RefreshOutput(std::int64_t shownAmount);

    void OnValidate() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void SetWin(std::vector<Weak<SlotSymbol>> symbols) {
        winSymbols_ = std::move(symbols);
        haveWin_ = true;
    }

private:
    std::int64_t amount_ = 0;
    std::int64_t pendingWin_ = 0;
    bool haveWin_ = false;
    bool started_ = false;
    std::vector<Weak<SlotSymbol>> winSymbols_;
    Weak<GameObject> winObject_;
};

}  // namespace Norq
