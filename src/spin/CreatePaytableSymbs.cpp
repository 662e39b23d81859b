/*
 * Rebuilds the rows of a paytable panel from the machine's slotIcons and payTable. Create checks
 * its inputs, clears the parent, then takes each sprite in turn: the sprite is matched to an icon,
 * the icon's index serves as the symbol id, and FindPayLine looks up the pays for that id. A
 * sprite that matches no icon still gets a row, with zeros for its pays.
 */
#include "spin/CreatePaytableSymbs.h"

#include <string>

#include "core/PayLineDesigner.h"
#include "core/PaytableSymb.h"
#include "core/math/PayLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "spin/SlotController.h"

namespace Norq {

const PayLine* CreatePaytableSymbs::FindPayLine(const std::vector<PayLine>& payTable, int id, int k) {
    // Create passes -1 for a sprite without an icon, so such a sprite finds no pay line.
    if (id < 0) return nullptr;
    for (const PayLine& p : payTable) {
        if (p.line.size() != 5) continue;
        bool match = true;
        // An entry must equal id exactly when it lies before k. With id 4 and k 3, {4,4,4,7,2}
        // matches, while {4,4,4,4,2} fails at i = 3, so a four does not pass for a three.
        for (int i = 0; i < 5 && match; ++i) match = (i < k) == (p.line[i] == id);
        if (match) return &p;
    }
    return nullptr;
}

namespace {
SlotController* FindMachine() {
    if (SlotController* s = SlotController::CurrentSlot()) return s;
    if (!Engine::Exists()) return nullptr;
    for (const auto& root : Engine::Current().Roots())
        if (root->IsAlive())
            if (SlotController* s = root->GetComponentInChildren<SlotController>()) return s;
    return nullptr;
}
// The same sprite, or a copy of it naming the same picture file.
bool SamePicture(const SpritePtr& a, const SpritePtr& b) {
    // Two nulls don't match: a null sprite must not take the id of an icon that has no picture.
    if (!a || !b) return false;
    return a == b || (!a->path.empty() && a->path == b->path && a->name == b->name);
}
}  // namespace

bool CreatePaytableSymbs::Create() {
    if (sprites.empty()) {
        Log::Error("sprite array is empty");
        return false;
    }
    if (!prefab) {
        Log::Error("prefab - failed");
        return false;
    }
    if (!slotController) {
        Log::Error("slotController - failed, try to find in hierarchy");
        slotController = FindMachine();
        if (!slotController) {
            Log::Error("slotController - failed");
            return false;
        }
    }
    GameObject* p = parent.get();
    if (!p) {
        Log::Error("parent - failed");
        return false;
    }
    SlotController* sc = slotController.get();
    if (sc->slotIcons.empty()) {
        Log::Error("slotcontroller sloticons array is empty");
        return false;
    }
    if (sc->payTable.empty()) {
        Log::Error("slot controller paylines array is empty");
        return false;
    }
    Log::Info("Paytable length: " + std::to_string(sc->payTable.size()));

    // Runs only after the checks above have passed, so a refused call leaves the old rows in
    // place. Counting down keeps the remaining indexes valid as children go.
    for (std::size_t i = p->childCount(); i-- > 0;) Destroy(p->GetChild(i));

    std::vector<SpritePtr> iconSprites;
    // Null icons keep their place, so that a position in this list is still the symbol id.
    for (const auto& icon : sc->slotIcons) iconSprites.push_back(icon ? icon->iconSprite : nullptr);
    for (const SpritePtr& sprite : sprites) {
        int id = -1;
        for (std::size_t k = 0; k < sc->slotIcons.size() && id < 0; ++k)
            if (SamePicture(sc->slotIcons[k] ? sc->slotIcons[k]->iconSprite : nullptr, sprite))
                id = static_cast<int>(k);
        const std::string name = sprite ? sprite->name : "null";
        Log::Info("Sprite: " + name + "; ID: " + std::to_string(id));
        const PayLine* pays[3] = {FindPayLine(sc->payTable, id, 5), FindPayLine(sc->payTable, id, 4),
                                  FindPayLine(sc->payTable, id, 3)};
        const char* labels[3] = {"payLine5x found: ", "payLine4x found: ", "payLine3x found: "};
        for (int k = 0; k < 3; ++k)
            if (pays[k]) Log::Info(labels[k] + PayLineDesigner::ToString(*pays[k], iconSprites, 5));
        auto payText = [](const PayLine* l) { return l ? std::to_string(l->pay) : std::string("0"); };
        PaytableSymb::Create(prefab, p, payText(pays[0]), payText(pays[1]), payText(pays[2]), " - ", sprite,
                             setNativeSize);
    }
    return true;
}

}  // namespace Norq
