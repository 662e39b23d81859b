/*
 * Holds a jackpot's amount, keeps it in the settings store and presents its win. Changes after
 * loading go through SetCount, which applies the floor, stores and announces them; Start listens
 * to that announcement to redraw the text. A win runs in two steps: PayWin notes the amount in
 * pendingWin_ and resets the jackpot, and later WinShow presents the noted amount and clears it.
 * SearchWin gathers the winning cells from the controller's outcome for the methods that animate
 * them.
 */
#include "spin/JackPot.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UIText.h"
#include "progression/GameEvents.h"
#include "spin/BalanceGUIController.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "ui/GuiController.h"
#include "ui/IWindowManager.h"
#include "ui/PopUpsController.h"

namespace Norq {

namespace {
// A stored text that is not a whole number counts as nothing stored.
bool ParseAmount(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "120x" stops at the x and is refused, and so is a number too
    // large for 64 bits.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
constexpr float kWindowSeconds = 5;
}  // namespace

std::string JackPot::MachineID() const {
    const SlotController* s = slot.get();
    return s ? s->MachineID() : std::string();
}

std::string JackPot::SaveKey(const std::string& machineID, const std::string& name) {
    return machineID + kKeyInfix + name;
}

std::string JackPot::SaveKey() const {
    return SaveKey(MachineID(), jpName.empty() ? gameObject()->name : jpName);
}

bool JackPot::SaveData() const {
    const SlotControls* c = controls.get();
    return c && c->SaveData();
}

// Clamps copies of the fields just as OnValidate clamps the fields, so the rule is in range even
// before Start has run.
JackpotRule JackPot::Rule() const {
    JackpotRule r;
    r.name = jpName;
    r.symbolId = jp_symbol_id;
    r.symbolsCount = std::max(symbolsCount, 1);
    r.startAmount = std::max<std::int64_t>(startAmount, 0);
    r.incType = incType;
    r.incValue = std::max<std::int64_t>(incValue, 0);
    return r;
}

void JackPot::OnValidate() {
    incValue = std::max<std::int64_t>(incValue, 0);
    symbolsCount = std::max(symbolsCount, 1);
    startAmount = std::max<std::int64_t>(startAmount, 0);
}

void JackPot::SetCount(std::int64_t count) {
    // startAmount is the floor: with startAmount 500 and amount_ 820, SetCount(0) gives 500. An
    // unchanged value is neither stored nor announced.
    const std::int64_t value = std::max(startAmount, count);
    if (value == amount_) return;
    amount_ = value;
    if (SaveData()) SettingsStore::SetString(SaveKey(), std::to_string(amount_));
    ChangeEvent(amount_);
    GameEvents::RaiseChangeJackpot(MachineID(), jpName, amount_);
}

void JackPot::Add(std::int64_t count) {
    SetCount(CoinMath::Add(amount_, count));
}

void JackPot::Increase() {
    const std::int64_t step = GrowthPerSpin();
    if (step > 0) Add(step);
}

// Works from the store alone, so no JackPot object of that machine is needed, and writes nothing
// back.
std::int64_t JackPot::GetJPAmount(const std::string& machineID, const std::string& name,
                                  std::int64_t defaultValue) {
    const std::string key = SaveKey(machineID, name);
    Log::Info("get jp: " + key);
    std::int64_t stored = 0;
    if (!SettingsStore::HasKey(key) || !ParseAmount(SettingsStore::GetString(key, ""), stored))
        return defaultValue;
    return std::max(defaultValue, stored);
}

void JackPot::Load() {
    if (!SaveData()) {
        amount_ = startAmount;
    } else {
        const std::string key = SaveKey();
        Log::Info("Load jp: " + key);
        std::int64_t stored = startAmount;
        const bool valid =
            SettingsStore::HasKey(key) && ParseAmount(SettingsStore::GetString(key, ""), stored);
        amount_ = std::max(stored, startAmount);
        // Writes back when nothing usable was stored or the stored amount is below startAmount:
        // 300 stored with startAmount 500 becomes 500 in the store too.
        if (!valid || amount_ != stored) SettingsStore::SetString(key, std::to_string(amount_));
    }
    LoadEvent(amount_);
}

void JackPot::Start() {
    OnValidate();
    Load();
    started_ = true;
    // While a win is pending the text keeps the won amount, even if amount_ changes.
    Listen(ChangeEvent, [this](std::int64_t a) { RefreshOutput(pendingWin_ > 0 ? pendingWin_ : a); });
    Listen(LoadEvent, [this](std::int64_t a) { RefreshOutput(a); });
    if (UIText* t = titleText.get(); t && t->text.empty()) t->SetText(jpName);
    // Load raised LoadEvent before the listener above was attached, so the first text is drawn
    // here.
    RefreshOutput(amount_);
}

void JackPot::OnDestroy() {
    if (GameObject* g = winObject_.get()) Destroy(g);
}

std::int64_t JackPot::PayWin() {
    const std::int64_t won = amount_;
    if (won < 1) return 0;
    // Has to be set before SetCount, whose ChangeEvent redraws the text. With 820 won and
    // startAmount 500, amount_ falls to 500 while the display stays at 820.
    pendingWin_ = won;
    SetCount(0);
    return won;
}

void JackPot::ClearPendingWin() {
    if (pendingWin_ == 0) return;
    pendingWin_ = 0;
    RefreshOutput(amount_);
}

void JackPot::SearchWin() {
    ResetWin();
    if (!isActiveAndEnabled()) return;
    const SlotController* s = slot.get();
    if (!s || !s->Outcome() || !s->Resolver()) return;
    const auto& rules = s->Resolver()->Math().jackpots;
    // The first hit whose rule bears this jackpot's name is taken; the index is range-checked
    // before rules is read.
    for (const JackpotHit& hit : s->Outcome()->jackpotHits) {
        if (hit.jackpot < 0 || hit.jackpot >= static_cast<int>(rules.size()) ||
            rules[hit.jackpot].name != jpName)
            continue;
        std::vector<Weak<SlotSymbol>> cells;
        for (std::size_t k = 0; k < hit.reels.size() && k < hit.cellRows.size(); ++k) {
            const int reel = hit.reels[k], row = hit.cellRows[k];
            const SlotGroupBehavior* r = reel >= 0 && reel < static_cast<int>(s->slotGroupsBeh.size())
                                             ? s->slotGroupsBeh[reel].get()
                                             : nullptr;
            const RayCaster* rc = r && row >= 0 && row < static_cast<int>(r->rayCasters.size())
                                      ? r->rayCasters[row].get()
                                      : nullptr;
            // A cell that cannot be found is kept as an empty handle: the win still counts, and
            // the loops over winSymbols_ skip it.
            cells.emplace_back(rc ? rc->Symbol() : nullptr);
        }
        SetWin(std::move(cells));
        return;
    }
}

void JackPot::WinShow() {
    const std::int64_t shown = pendingWin_;
    // Clears away an earlier show first, since winObject_ holds a single object and overwriting it
    // would lose track of the old one.
    WinCancel();
    if (jackPotWinPrefab) winObject_ = Weak<GameObject>(jackPotWinPrefab.Instantiate(gameObject()));
    if (jackPotWinPuPrefab)
        if (IWindowManager* gui = IWindowManager::Instance())
            gui->ShowMessage(jackPotWinPuPrefab, "", std::to_string(shown), kWindowSeconds, nullptr);
    // Shown: the displays move on to the amount after the reset.
    pendingWin_ = 0;
    RefreshOutput(amount_);
}

void JackPot::WinCancel() {
    if (GameObject* g = winObject_.get()) Destroy(g);
    winObject_ = {};
    if (!jackPotWinPuPrefab) return;
    if (GuiController* gui = GuiController::Instance())
        if (PopUpsController* w = gui->GetPopUpWindowByDescription(jackPotWinPuPrefab.name)) w->CloseWindow();
}

void JackPot::WinSymbolsPlay(const std::string& winTag, float winShowTime,
                             std::function<void()> completeCallBack) {
    bool any = false;
    for (const auto& w : winSymbols_)
        if (SlotSymbol* s = w.get()) {
            s->ShowWinPrefab(winTag);
            any = true;
        }
    // The callback runs even with nothing to show, so a caller waiting for it is not left hanging.
    if (!any || winShowTime <= 0) {
        if (completeCallBack) completeCallBack();
        return;
    }
    // The lambda captures nothing and takes its values as parameters: those live in the coroutine
    // frame, whereas captures would die with the temporary lambda while the coroutine is still
    // waiting.
    StartCoroutine([](float seconds, std::function<void()> done) -> Routine {
        co_await WaitForSeconds{seconds};
        if (done) done();
    }(winShowTime, std::move(completeCallBack)));
}

void JackPot::WinSymbolsPlayCancel() {
    for (const auto& w : winSymbols_)
        if (SlotSymbol* s = w.get()) s->DestroyWinObject();
}

void JackPot::ShowWinSymbolsParticles(bool activate) {
    const SlotController* s = slot.get();
    if (!s) return;
    for (const auto& w : winSymbols_)
        if (SlotSymbol* sym = w.get()) sym->ShowParticles(activate, s->particlesStars);
}

void JackPot::RefreshOutput(std::int64_t shownAmount) {
    if (UIText* t = amountText.get()) t->SetText(BalanceGUIController::FormatCoins(shownAmount, coinsFormat));
}

}  // namespace Norq
