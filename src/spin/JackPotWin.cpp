/*
 * Runs the show of a jackpot win on parts that belong to the jackpot above it. Start finds that
 * jackpot and switches its pictures and lamps on, a coroutine drives the fountains, Update fades
 * the texts and watches the window, and OnDestroy puts pictures, lamps and texts back. The jackpot
 * is held weakly and looked up again at each use.
 */
#include "spin/JackPotWin.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "spin/JackPot.h"
#include "ui/IWindowManager.h"
#include "util/ISoundMaster.h"

namespace Norq {

void JackPotWin::Start() {
    GameObject* parent = gameObject()->parent();
    JackPot* jp = parent ? parent->GetComponentInParent<JackPot>() : nullptr;
    if (!jp) return;
    jp_ = Weak<JackPot>(jp);
    for (const auto& w : jp->winRenderers)
        if (GameObject* g = w.get()) g->SetActive(true);
    if (jp->flashLamps) jp->flashLamps(true);
    startTime_ = Time::time();
    StartCoroutine(FountainLoop());
}

Routine JackPotWin::FountainLoop() {
    while (true) {
        JackPot* jp = jp_.get();
        if (!jp || jp->fountainCount <= 0) co_return;
        for (int i = 0; i < jp->fountainCount; ++i) {
            // The jackpot can go during a wait, so it is fetched anew before each jump.
            if (JackPot* still = jp_.get(); still && still->jumpFountain) {
                still->jumpFountain(i);
                ++jumps_;
                if (!coinsClip.empty())
                    if (ISoundMaster* s = ISoundMaster::Instance()) s->PlayClip(0.2f, coinsClip);
            }
            co_await WaitForSeconds{fountainGap};
        }
        // With 3 fountains and the default times the jumps fall at 0, 0.5 and 1 s; the next round
        // begins at 3.5 s.
        co_await WaitForSeconds{loopPause};
    }
}

void JackPotWin::Update() {
    JackPot* jp = jp_.get();
    if (!jp) return;
    if (jp->jackPotWinPuPrefab)
        if (const IWindowManager* gui = IWindowManager::Instance()) {
            const bool open = gui->HasPopUpWindow(gui->PopUpDescription(jp->jackPotWinPuPrefab));
            if (open) {
                windowSeen_ = true;
            } else if (windowSeen_) {
                Destroy(gameObject());
                return;
            }
        }
    // The floor of 0.05 s keeps a zero period from dividing. With the default 0.6 s, alpha falls
    // from 1 to 0.1 at 0.3 s and is back at 0.6 s.
    const double phase = (Time::time() - startTime_) / std::max(flashPeriod, 0.05f);
    SetTextAlpha(0.55f + 0.45f * static_cast<float>(std::cos(phase * 2 * 3.14159265358979)));
}

void JackPotWin::SetTextAlpha(float alpha) {
    JackPot* jp = jp_.get();
    if (!jp) return;
    for (UIText* t : {jp->titleText.get(), jp->amountText.get()})
        if (t) t->color.a = alpha;
}

void JackPotWin::OnDestroy() {
    JackPot* jp = jp_.get();
    if (!jp) return;
    SetTextAlpha(1);
    for (const auto& w : jp->winRenderers)
        if (GameObject* g = w.get()) g->SetActive(false);
    if (jp->flashLamps) jp->flashLamps(false);
}

}  // namespace Norq
