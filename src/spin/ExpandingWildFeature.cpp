/*
 * Turns the reels with wilds into full wild columns when a spin ends and puts them back when the
 * next one starts. EndSpinEventHandler saves a cell's icon in dict before changing it and lays a
 * prefab copy over the reel, kept in ewObjects. StartSpinEventHandler works from those two
 * collections and empties them.
 */
#include "spin/ExpandingWildFeature.h"

#include "core/ExpandingWildSymbol.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

void ExpandingWildFeature::OnStart() {
    WildFeature::OnStart();
    dict.clear();
    ewObjects.clear();
}

void ExpandingWildFeature::EndSpinEventHandler() {
    GetWildsOnReel();
    ewObjects.clear();
    if (!expandingWildPrefab) return;
    for (const auto& rw : wildReels) {
        SlotGroupBehavior* reel = rw.get();
        if (!reel) continue;
        for (const auto& rc : reel->rayCasters) {
            SlotSymbol* s = rc ? rc->Symbol() : nullptr;
            if (!s) continue;
            // A cell already recorded keeps its first record: that is what it goes back to.
            dict.try_emplace(s, Recorded{Weak<SlotSymbol>(s), s->Icon, s->IconID});
            // The cell takes the wild's picture too, so that a win shown on it shows the wild.
            s->SetIcon(wildIcon ? wildIcon : s->Icon, wild_id);
            const Weak<SlotSymbol> cell(s);
            // The callback holds a weak handle because the cell may be gone by the time the delay
            // ends.
            SimpleTween::Value(s->gameObject(), 0, 1, kHideDelay)->AddCompleteCallBack([cell] {
                if (SlotSymbol* c = cell.get()) c->gameObject()->SetActive(false);
            });
        }
        GameObject* g = expandingWildPrefab.Instantiate(reel->gameObject());
        if (!g) continue;
        g->transform.localPosition = Vector3::zero();
        if (auto* ew = g->GetComponent<ExpandingWildSymbol>()) {
            ew->sGB = reel;
            ewObjects.emplace_back(ew);
        }
    }
}

void ExpandingWildFeature::StartSpinEventHandler() {
    for (const auto& w : ewObjects)
        if (ExpandingWildSymbol* ew = w.get()) ew->CloseAndDestroy();
    for (auto& [key, rec] : dict) {
        // The map key is only an address; the weak handle tells whether the cell still exists.
        SlotSymbol* s = rec.symbol.get();
        if (!s) continue;
        // A spin started within kHideDelay finds the hide tween still running; uncancelled, it
        // would switch the restored cell off again.
        SimpleTween::Cancel(s->gameObject(), false);
        s->SetIcon(rec.icon, rec.iconID);
        s->gameObject()->SetActive(true);
    }
    ewObjects.clear();
    dict.clear();
}

}  // namespace Norq
