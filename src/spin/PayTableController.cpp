/*
 * Shows the paytable's pages one at a time and draws a picture for each payline. Refreshing the
 * window rebuilds the pictures, if that is switched on, and then shows the current tab. The lines
 * are collected from the scene roots and sorted by name, and the pictures are remembered weakly so
 * that the next refresh can destroy them.
 */
#include "spin/PayTableController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/LineBehavior.h"
#include "core/PayLineHelper.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Engine.h"
#include "platform/UIText.h"
#include "spin/SlotController.h"
#include "util/TextExtension.h"

namespace Norq {

namespace {

// Text order in which runs of digits compare by their value.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // The cast matters: isdigit is undefined for negative char values.
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One text has run out: the one with less left comes first, and equal remainders mean neither
    // is less.
    return a.size() - i < b.size() - j;
}

}  // namespace

void PayTableController::GetChilds(GameObject* g, std::vector<GameObject*>& gList) {
    if (!g) return;
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* c = g->GetChild(i);
        gList.push_back(c);
        GetChilds(c, gList);
    }
}

std::vector<LineBehavior*> PayTableController::SortedSceneLines() {
    std::vector<LineBehavior*> lines;
    if (!Engine::Exists()) return lines;
    for (const auto& root : Engine::Current().Roots())
        if (root->IsAlive())
            for (LineBehavior* l : root->GetComponentsInChildren<LineBehavior>()) lines.push_back(l);
    std::stable_sort(lines.begin(), lines.end(), [](const LineBehavior* a, const LineBehavior* b) {
        return NaturalLess(a->gameObject()->name, b->gameObject()->name);
    });
    return lines;
}

void PayTableController::RefreshWindow() {
    if (createPayLinesAuto) CreatePayLinesInfo();
    SetActiveTab(currTabIndex);
}

void PayTableController::CreatePayLinesInfo() {
    slot = SlotController::CurrentSlot();
    // A window shown again gets its pictures anew, not a second set.
    for (auto& w : pictures_)
        if (GameObject* g = w.get()) Destroy(g);
    // Cleared before the checks below, so the list holds no destroyed pictures even when nothing
    // new is made.
    pictures_.clear();
    GameObject* grid = payLinesGridParent.get();
    if (!payLineHelperPrefab || !grid) return;
    std::vector<SlotGroupBehavior*> reels;
    if (SlotController* s = slot.get())
        for (const auto& r : s->slotGroupsBeh) reels.push_back(r.get());
    for (LineBehavior* line : SortedSceneLines()) {
        GameObject* picture = payLineHelperPrefab.Instantiate(grid);
        if (!picture) continue;
        if (PayLineHelper* helper = picture->GetComponentInChildren<PayLineHelper>(true))
            helper->Create(line, reels);
        if (GameObject* number = picture->FindChild("number"))
            TextExtension::SetText(number->GetComponent<UIText>(), std::to_string(line->number));
        picture->transform.localScale = Vector3::one();
        picture->transform.localPosition = Vector3::zero();
        pictures_.emplace_back(picture);
    }
}

void PayTableController::SetActiveTab(int index) {
    if (tabs.empty()) return;
    // The clamp works on the local copy; currTabIndex keeps its value.
    index = std::clamp(index, 0, static_cast<int>(tabs.size()) - 1);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (GameObject* t = tabs[i].get()) t->SetActive(static_cast<int>(i) == index);
}

void PayTableController::NextTab_Click() {
    if (tabs.empty()) return;
    const int n = static_cast<int>(tabs.size());
    currTabIndex = ((currTabIndex + 1) % n + n) % n;
    SetActiveTab(currTabIndex);
}

void PayTableController::PrevTab_Click() {
    if (tabs.empty()) return;
    const int n = static_cast<int>(tabs.size());
    // The remainder of a negative number is negative in C++, hence the added n: with 3 tabs, going
    // back from 0 gives -1, then 2.
    currTabIndex = ((currTabIndex - 1) % n + n) % n;
    SetActiveTab(currTabIndex);
}

}  // namespace Norq
