/*
 * Keeps the player's settings for a machine, that is line bet, selected lines, auto spins and free
 * spins, and mirrors them on its texts and buttons. The count setters limit the value, return
 * early if nothing changes, and otherwise store it and raise an event. Handlers attached in StartC
 * turn those events into text, so the display follows changes only once that coroutine has got
 * past its wait for the SlotPlayer. A spin is paid for through ApplyBet or ApplyFreeSpin, and the
 * free spin count is also written to the settings store when saving is on.
 */
#include "spin/SlotControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/LinesController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/HoldFeature.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotMenuController.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/IWindowManager.h"

namespace Norq {

namespace {
// The rate is passed with each new win amount, the two time limits once, when StartC builds the
// displays. To change the pace of the count, look at the three together.
constexpr float kCoinsPerSecond = 100;
constexpr float kMinCountTime = 0.5f;
constexpr float kMaxCountTime = 2.0f;

// The Add methods sum in 64 bits and come through here, so a step beyond the int range stops at
// its edge instead of wrapping round to the other sign.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}
}  // namespace

SlotPlayer* SlotControls::MPlayer() {
    return SlotPlayer::Instance();
}
IWindowManager* SlotControls::MGUI() {
    return IWindowManager::Instance();
}

std::string SlotControls::Prefix() {
    if (!Engine::Exists()) return "";
    Engine& e = Engine::Current();
    // Scene name and number are simply joined, so a scene "Slot" with number 2 gives "Slot2". This
    // serves as the save key's start when there is no slot controller to supply a machine ID.
    return e.ActiveSceneName() + std::to_string(e.ActiveSceneNumber());
}

bool SlotControls::UseHold() const {
    HoldFeature* h = hold.get();
    return h && h->enabled() && h->gameObject()->activeInHierarchy();
}

std::int32_t SlotControls::HoldMultipler() const {
    // UseHold must be asked first, as it also proves that hold can be dereferenced. The neutral
    // answer is 1, which leaves the total bet as it is.
    return UseHold() ? hold->GetMultiplier() : 1;
}

std::int64_t SlotControls::TotalBet() const {
    // The first factor is widened so that the whole product is worked out in 64 bits. A line bet
    // of 5 on 20 lines with multiplier 2 costs 200.
    return std::int64_t{lineBet_} * selectedLinesCount_ * HoldMultipler();
}

bool SlotControls::ReelsSpin() const {
    SlotController* s = slot.get();
    return s && s->ReelsSpin();
}

std::vector<JackPot*> SlotControls::jackPots() const {
    std::vector<JackPot*> out;
    // The order is the one in which StartC found the jackpots; those destroyed since are left out.
    // The returned pointers are not owning, so callers should not keep them across frames.
    for (const auto& w : jackPotsOrder_)
        if (JackPot* j = w.get()) out.push_back(j);
    return out;
}

void SlotControls::OnValidate() {
    // Each maximum is repaired before its default, because the default is limited by it: a maximum
    // of 0 with a default of 5 becomes 1 and 1.
    maxLineBet = std::max(1, maxLineBet);
    defLineBet = std::min(std::max(1, defLineBet), maxLineBet);
    maxAutoSpins = std::max(1, maxAutoSpins);
    defAutoSpins = std::min(std::max(1, defAutoSpins), maxAutoSpins);
}

// ---- bet and lines ----

void SlotControls::SetLineBet(int count) {
    // The inner max keeps the upper bound from falling below the lower one, a case in which
    // std::clamp has undefined behavior.
    count = std::clamp(count, 1, std::max(1, static_cast<int>(maxLineBet)));
    // No change means no event, so a text that was never written stays unwritten. StartC calls
    // Refresh at its end for that reason.
    if (count == lineBet_) return;
    lineBet_ = count;
    ChangeLineBetEvent(count);
    ChangeTotalBetEvent(TotalBet());
}

void SlotControls::AddLineBet(int count) {
    SetLineBet(ClampToInt(std::int64_t{lineBet_} + count));
}

void SlotControls::MaxBet_Click() {
    if (LinesController* lc = linesController.get()) lc->SelectAllLines(true);
    SetLineBet(maxLineBet);
}

void SlotControls::SetSelectedLinesCount(int count, bool burn) {
    LinesController* lc = linesController.get();
    if (!lc) lc = GetComponentInChildren<LinesController>();
    const int lines = lc ? lc->LinesCount() : 0;
    // The lower limit is applied first and the number of lines last, so the latter has the final
    // word. With 20 lines, 0 becomes 1 and 25 becomes 20; with no lines at all the count is 0.
    count = std::max(count, 1);
    count = std::min(count, lines);
    if (count == selectedLinesCount_) return;
    selectedLinesCount_ = count;
    ChangeSelectedLinesEvent(count, burn);
    ChangeTotalBetEvent(TotalBet());
}

void SlotControls::AddSelectedLinesCount(int count, bool burn) {
    SetSelectedLinesCount(ClampToInt(std::int64_t{selectedLinesCount_} + count), burn);
}

bool SlotControls::ApplyBet() {
    SlotPlayer* p = MPlayer();
    // Worked out once, so the amount checked is also the amount taken. On false no coins have
    // moved, and the caller has to treat the spin as unpaid.
    const std::int64_t bet = TotalBet();
    if (!p || !p->HasMoneyForBet(bet)) return false;
    p->AddCoins(-bet);
    return true;
}

// ---- free spins ----

bool SlotControls::ApplyFreeSpin() {
    if (freeSpins_ <= 0) return false;
    // The lower count is saved before the event goes out, so listeners run when the field and the
    // store already agree. With none left the method changes nothing and returns false.
    --freeSpins_;
    StoreFreeSpins(freeSpins_);
    ChangeFreeSpinsEvent(freeSpins_);
    return true;
}

void SlotControls::SetFreeSpinsCount(int count) {
    count = std::max(0, count);
    if (count == freeSpins_) return;
    freeSpins_ = count;
    StoreFreeSpins(freeSpins_);
    ChangeFreeSpinsEvent(freeSpins_);
}

std::string SlotControls::SaveFreeSpinsKey() const {
    const SlotController* s = slot.get();
    // The machine ID comes first, which ties the spins to the machine rather than to the scene it
    // is shown in. An ID "m1" gives "m1_nq_slot_freespins".
    return (s ? s->machineID : Prefix()) + "_nq_slot_freespins";
}

void SlotControls::StoreFreeSpins(std::int64_t count) const {
    // Writes the store only; freeSpins_ stays as it is and no event is raised. SettleSpin relies
    // on this to save spins just won before the show adds them to the visible count. Negative
    // numbers are saved as 0.
    if (saveData) SettingsStore::SetInt(SaveFreeSpinsKey(), ClampToInt(std::max<std::int64_t>(0, count)));
}

void SlotControls::AddFreeSpins(int count) {
    SetFreeSpinsCount(ClampToInt(std::int64_t{freeSpins_} + count));
}

void SlotControls::LoadFreeSpins() {
    SetFreeSpinsCount(0);
}

// ---- auto spins ----

void SlotControls::SetAutoSpinsCount(int count) {
    count = std::clamp(count, 1, std::max(1, static_cast<int>(maxAutoSpins)));
    if (count == autoSpinCount_) return;
    // This is the planned length of a series, while autoSpinsCounter_ holds the spins already made
    // in it. EndAutoModeWhenCounted compares the two.
    autoSpinCount_ = count;
    if (saveData) SettingsStore::SetInt(SaveAutoSpinsKey(), autoSpinCount_);
    ChangeAutoSpinsEvent(autoSpinCount_);
}

void SlotControls::AddAutoSpins(int count) {
    SetAutoSpinsCount(ClampToInt(std::int64_t{autoSpinCount_} + count));
}

void SlotControls::SetAutoSpinsMode() {
    // The counter goes back to zero before the mode is switched on, since a count left from the
    // last series would cut the new one short.
    SetAutoSpinsCounter(0);
    auto_ = true;
    ChangeAutoSpinModeEvent(true);
}

void SlotControls::ResetAutoSpinsMode() {
    // The counter is left alone; with auto_ off, the display ignores it and shows the full planned
    // number again.
    auto_ = false;
    ChangeAutoSpinModeEvent(false);
}

void SlotControls::IncAutoSpinsCounter() {
    SetAutoSpinsCounter(ClampToInt(std::int64_t{autoSpinsCounter_} + 1));
}

void SlotControls::SetAutoSpinsCounter(int count) {
    count = std::max(0, count);
    if (count == autoSpinsCounter_) return;
    autoSpinsCounter_ = count;
    ChangeAutoSpinsCounterEvent(autoSpinsCounter_, autoSpinCount_);
}

// ---- control activity ----

void SlotControls::SetControlActivity(bool activity) {
    if (SlotMenuController* m = menuController.get()) m->SetControlActivity(activity);
    if (LinesController* lc = linesController.get()) lc->SetControlActivity(activity);
    for (const auto& w : buttons)
        if (UIButton* b = w.get()) b->SetInteractable(activity);
    if (SpinButtonBehavior* s = spinButton.get()) s->SetInteractable(activity);
    if (AutoSpinButtonBehavior* a = autoSpinButton.get()) a->SetInteractable(activity);
}

void SlotControls::SetControlActivity(bool activity, bool spinButtonAcivity) {
    // The general call also sets the spin button, so the separate value has to be applied after
    // it. This allows the spin button to stay usable while the rest is locked.
    SetControlActivity(activity);
    if (SpinButtonBehavior* s = spinButton.get()) s->SetInteractable(spinButtonAcivity);
}

void SlotControls::SetControlActivity(bool activity, bool spinButtonAcivity, bool autoSpinButtonAcivity) {
    SetControlActivity(activity);
    if (SpinButtonBehavior* s = spinButton.get()) s->SetInteractable(spinButtonAcivity);
    if (AutoSpinButtonBehavior* a = autoSpinButton.get()) a->SetInteractable(autoSpinButtonAcivity);
}

namespace {
template <class T>
std::uintptr_t InstanceId(const T* object) {
    // The address serves as the key, so it identifies an object only as long as that object lives.
    return reinterpret_cast<std::uintptr_t>(object);
}
}  // namespace

void SlotControls::SaveControlActivity() {
    // There is one snapshot, not a stack: a second save before a restore replaces the first.
    activitySaveDict.clear();
    if (SlotMenuController* m = menuController.get()) activitySaveDict[InstanceId(m)] = m->ControlActivity();
    if (LinesController* lc = linesController.get()) activitySaveDict[InstanceId(lc)] = lc->ControlActivity();
    for (const auto& w : buttons)
        if (UIButton* b = w.get()) activitySaveDict[InstanceId(b)] = b->interactable;
    hasSavedActivity_ = true;
}

void SlotControls::RestoreControlActivity() {
    // Without a snapshot nothing is touched, and the flag is cleared at the end, so a repeated
    // restore has no effect.
    if (!hasSavedActivity_) return;
    auto saved = [this](std::uintptr_t id, auto&& apply) {
        // A control that was not there at the time of the save has no entry and keeps its present
        // state.
        if (auto it = activitySaveDict.find(id); it != activitySaveDict.end()) apply(it->second);
    };
    if (SlotMenuController* m = menuController.get())
        saved(InstanceId(m), [m](bool a) { m->SetControlActivity(a); });
    if (LinesController* lc = linesController.get())
        saved(InstanceId(lc), [lc](bool a) { lc->SetControlActivity(a); });
    for (const auto& w : buttons)
        if (UIButton* b = w.get()) saved(InstanceId(b), [b](bool a) { b->SetInteractable(a); });
    activitySaveDict.clear();
    hasSavedActivity_ = false;
}

// ---- texts ----

void SlotControls::SetText(const Weak<UIText>& text, const std::string& value) const {
    if (UIText* t = text.get()) t->text = value;
}

std::string SlotControls::FormatCoins(std::int64_t value) const {
    const bool group = coinsFormat.find(',') != std::string::npos;
    // Only two things are read from the format: whether it has a comma, and how many zeros it
    // contains as the least number of digits. With "0000" the value 7 becomes "0007"; a format
    // without zeros still yields one digit, so 0 never turns into empty text.
    const std::size_t minDigits =
        std::max<std::size_t>(1, std::count(coinsFormat.begin(), coinsFormat.end(), '0'));
    // In unsigned arithmetic the magnitude of INT64_MIN is representable too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Written backwards, a group separator after every third digit.
    std::string out;
    std::size_t digits = 0;
    while (magnitude > 0 || digits < minDigits) {
        // The separator is placed before a digit and only after three full ones, so none can end
        // up at the front. For 1234 the loop writes 4, 3, 2, a comma and 1, which reversed reads
        // "1,234".
        if (group && digits > 0 && digits % 3 == 0) out.push_back(',');
        out.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    }
    if (value < 0) out.push_back('-');
    return std::string(out.rbegin(), out.rend());
}

std::string SlotControls::TotalBetText() const {
    const std::int64_t bet = TotalBet();
    // Single-digit bets bypass the format, so a bet of 5 reads "5" even if the format would pad it
    // with zeros.
    return bet < 10 ? std::to_string(bet) : FormatCoins(bet);
}

void SlotControls::SetSpinButtonText(const std::string& text) {
    SetText(SpinText, text);
}

void SlotControls::Refresh() {
    RefreshBetLines();
    RefreshSpins();
    SetText(WinAmountText, "0");
}

void SlotControls::RefreshBetLines() {
    if (!MPlayer()) return;
    SetText(LineBetSumText, std::to_string(lineBet_));
    SetText(TotalBetSumText, TotalBetText());
    SetText(LinesCountText, std::to_string(selectedLinesCount_));
}

void SlotControls::RefreshSpins() {
    ShowAutoSpinsCount();
    SetText(FreeSpinText, freeSpins_ > 0 ? "Free" : "");
    SetText(FreeSpinCountText, freeSpins_ > 0 ? std::to_string(freeSpins_) : "");
}

void SlotControls::ChangeFreeSpinsHandler(int count) {
    SetText(FreeSpinText, freeSpins_ > 0 ? "Free" : "");
    SetText(FreeSpinCountText, count > 0 ? std::to_string(count) : "");
}

void SlotControls::ChangeAutoSpinsHandler(int) {
    ShowAutoSpinsCount();
}

void SlotControls::ShowAutoSpinsCount() {
    // In auto mode this is what remains of the series: 10 planned and 3 made shows 7. The floor of
    // 0 covers a plan lowered below the spins already made.
    const std::int64_t left =
        auto_ ? std::max<std::int64_t>(0, std::int64_t{autoSpinCount_} - autoSpinsCounter_) : autoSpinCount_;
    SetText(AutoSpinsCountText, std::to_string(left));
}

void SlotControls::ChangeTotalBetHandler() {
    SetText(TotalBetSumText, TotalBetText());
}

void SlotControls::ChangeLineBetHandler(std::int64_t count) {
    SetText(LineBetSumText, std::to_string(count));
}

void SlotControls::ChangeSelectedLinesHandler(int count, bool) {
    SetText(LinesCountText, std::to_string(count));
}

void SlotControls::RefreshInfoHint() {
    // The hint shares its text field with the win count-up, so whichever wrote last is what the
    // player sees.
    SetText(InfoText, AnyLineSelected() ? "Click to SPIN to start!" : "Select any slot line!");
}

void SlotControls::ChangeWinCoinsHandler(std::int64_t count) {
    // Either display may be missing, because StartC creates none for a text that is not set.
    if (winCoinsTween) winCoinsTween->Tween(count, kCoinsPerSecond);
    if (infoCoinsTween) infoCoinsTween->Tween(count, kCoinsPerSecond);
}

// ---- jackpots and reset ----

void SlotControls::JPWinCancel() {
    for (JackPot* j : jackPots()) j->WinCancel();
}

void SlotControls::SetDefaultData() {
    // Jackpots, line bet and auto spins go back to their defaults; selected lines and free spins
    // keep their values.
    for (JackPot* j : jackPots()) j->ResetAmount();
    SetLineBet(defLineBet);
    SetAutoSpinsCount(defAutoSpins);
}

// ---- start-up ----

void SlotControls::Start() {
    StartCoroutine(StartC());
}

Routine SlotControls::StartC() {
    while (!MPlayer()) co_await WaitForEndOfFrame{};

    buttons.clear();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) buttons.emplace_back(b);

    jackPotsDict.clear();
    jackPotsOrder_.clear();
    for (JackPot* j : gameObject()->GetComponentsInChildren<JackPot>(true)) {
        // Disabled and unnamed jackpots are passed over, and of several with the same name the
        // first one counts. SettleSpin pays by name, so a duplicate in the list would be paid a
        // second time for the same hit.
        if (!j->isActiveAndEnabled() || j->jpName.empty() || jackPotsDict.count(j->jpName)) continue;
        jackPotsDict[j->jpName] = j;
        jackPotsOrder_.emplace_back(j);
    }
    // The jackpots are part of the machine's math: a resolver made before they were known is stale.
    if (SlotController* s = slot.get(); s && s->Resolver()) s->BuildResolver();

    // The listeners are attached before the defaults are set further down, so that those setters
    // already reach the texts.
    Listen(ChangeFreeSpinsEvent, [this](std::int32_t n) { ChangeFreeSpinsHandler(n); });
    Listen(ChangeAutoSpinsEvent, [this](std::int32_t n) { ChangeAutoSpinsHandler(n); });
    Listen(ChangeTotalBetEvent, [this](std::int64_t) { ChangeTotalBetHandler(); });
    Listen(ChangeLineBetEvent, [this](std::int64_t n) { ChangeLineBetHandler(n); });
    Listen(ChangeSelectedLinesEvent,
           [this](std::int32_t n, bool burn) { ChangeSelectedLinesHandler(n, burn); });
    Listen(MPlayer()->ChangeWinCoinsEvent, [this](std::int64_t n) { ChangeWinCoinsHandler(n); });

    SetLineBet(defLineBet);

    // The multiplier changes the total bet without going through a setter here, so no total bet
    // event is raised and the texts have to be refreshed directly.
    if (HoldFeature* h = hold.get()) Listen(h->ChangeBetMultiplierEvent, [this](int) { RefreshBetLines(); });

    auto makeDisplay = [this](const Weak<UIText>& text) -> std::unique_ptr<TweenLongValue> {
        UIText* t = text.get();
        if (!t) return nullptr;
        // The display holds the text weakly, so a count still running when the text is destroyed
        // just stops writing.
        Weak<UIText> target(t);
        return std::make_unique<TweenLongValue>(t->gameObject(), 0, kMinCountTime, kMaxCountTime, true,
                                                [this, target](std::int64_t v) {
                                                    if (UIText* tt = target.get())
                                                        tt->text = v <= 0 ? "0" : FormatCoins(v);
                                                });
    };
    winCoinsTween = makeDisplay(WinAmountText);
    infoCoinsTween = makeDisplay(InfoText);

    autoSpinsCounter_ = 0;
    Listen(ChangeAutoSpinsCounterEvent, [this](std::int32_t, std::int32_t) { ShowAutoSpinsCount(); });
    Listen(ChangeAutoSpinModeEvent, [this](bool) { ShowAutoSpinsCount(); });

    // Free spins already won are the player's: they wait for the next visit of the machine.
    SetFreeSpinsCount(saveData ? SettingsStore::GetInt(SaveFreeSpinsKey(), 0) : 0);
    SetAutoSpinsCount(defAutoSpins);

    RefreshInfoHint();
    Listen(ChangeSelectedLinesEvent, [this](std::int32_t, bool) { RefreshInfoHint(); });

    SetControlActivity(true);
    // Covers the values the setters above found unchanged and therefore did not announce, and puts
    // the WIN field at 0. started_ follows last, so it is true only when the whole set-up is done.
    Refresh();
    started_ = true;
}

}  // namespace Norq
