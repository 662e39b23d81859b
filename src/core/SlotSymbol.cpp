#include "core/SlotSymbol.h"

#include "core/IconSpriteDeformerMesh.h"
#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"

namespace Norq {

void SlotSymbol::Awake() {
    if (!sR) sR = GetComponent<SpriteRenderer>();
    if (!deformer) deformer = GetComponent<IconSpriteDeformerMesh>();
}

void SlotSymbol::Start() {
    // Both positions start equal, so the first frame does not measure a jump from the origin.
    pos = oldPos = transform().position();
    if (!Slot) Slot = GetComponentInParent<ReelMachine>();
    if (!Reel) Reel = GetComponentInParent<SlotGroupBehavior>();
}

void SlotSymbol::Update() {
    // A cell of a resting reel does not move: its world position is worked out again only once the
    // reel turns, so a machine at rest costs nothing here.
    // The reel's object holds this cell, so it is in memory while the cell is; asking for it
    // without locking the handle keeps this check cheap.
    SlotGroupBehavior* reel = Reel.Existing();
    if (reel && reel->IsAlive() && !reel->Turning() && speed == 0) {
        if (!resting_) pos = oldPos = transform().position();
        resting_ = true;
        return;
    }
    const float dt = Time::deltaTime();
    if (reel && reel->IsAlive()) {
        // On a turning drum every cell moves as fast as the drum's rim, which the reel works out once a
        // frame for all its cells: no world position per cell and frame.
        const float rim = reel->RimSpeed();
        speed = resting_ ? 0 : rim;
        resting_ = false;
        SetIcon(speed > 10);
        return;
    }
    oldPos = pos;
    pos = transform().position();
    if (resting_) oldPos = pos;
    resting_ = false;
    speed = dt > 0 ? (pos - oldPos).magnitude() / dt : 0;
    SetIcon(speed > 10);
}

void SlotSymbol::OnDisable() {
    DestroyWinObject();
}

void SlotSymbol::OnDestroy() {
    DestroyWinObject();
}

void SlotSymbol::SetIcon(SlotIconPtr icon, int iconID) {
    Icon = std::move(icon);
    IconID = iconID;
    // Here any movement asks for the blurred picture; the next Update decides again by its limit
    // of 10 units per second.
    SetIcon(speed > 0);
}

void SlotSymbol::SetIcon(bool blur) {
    if (!Icon) return;
    const SpritePtr& picture = (blur && Icon->iconBlur) ? Icon->iconBlur : Icon->iconSprite;
    if (picture == shown_) return;
    shown_ = picture;
    if (SpriteRenderer* r = sR.get())
        r->sprite = picture;
    else if (IconSpriteDeformerMesh* d = deformer.get())
        d->SetTexture(picture);
}

void SlotSymbol::SetSymbolVisible(bool visible) {
    if (SpriteRenderer* r = sR.get()) {
        r->SetEnabled(visible);
    } else if (auto* mr = GetComponent<MeshRenderer>()) {
        mr->SetEnabled(visible);
    }
}

void SlotSymbol::ShowSymbol() {
    SetSymbolVisible(true);
}

void SlotSymbol::HideSymbol() {
    SetSymbolVisible(false);
}

int SlotSymbol::GetSortingOrder() const {
    if (const SpriteRenderer* r = sR.get()) return r->sortingOrder;
    if (const IconSpriteDeformerMesh* d = deformer.get()) return d->GetSortingOrder();
    return defaultSortingOrder;
}

int SlotSymbol::GetSortingLayerID() const {
    if (const SpriteRenderer* r = sR.get()) return r->sortingLayerID;
    if (const IconSpriteDeformerMesh* d = deformer.get()) return d->GetSortingLayerID();
    return defaultSortingLayerID;
}

void SlotSymbol::ShowParticles(bool activity, const Template& particlesPrefab) {
    if (activity) {
        if (!particlesPrefab || particles) return;
        // The particles become a sibling of the cell, not a child, so position and rotation are
        // copied over by hand.
        GameObject* p = particlesPrefab.Instantiate(gameObject()->parent());
        if (!p) return;
        p->transform.SetPosition(transform().position());
        p->transform.SetRotation(transform().rotation());
        particles = p;
    } else if (GameObject* p = particles.get()) {
        Destroy(p);
        particles.reset();
    }
}

void SlotSymbol::ShowWinPrefab(const std::string& tag) {
    DestroyWinObject();
    const WinSymbolPrefab* prefab = Icon ? Icon->GetWinPrefab(tag) : nullptr;
    // The symbol's own templates go first; the machine's shared list is asked only when none of
    // them matches.
    if (!prefab)
        if (ReelMachine* slot = Slot.get()) prefab = slot->GetWinPrefab(tag);
    if (!prefab) return;
    GameObject* w = prefab->prefab.Instantiate(gameObject());
    if (!w) return;
    w->transform.localPosition = Vector3::zero();
    w->transform.localRotation = Quaternion::identity();
    w->transform.localScale = Vector3::one();
    wsb = w;
    // Raised last, so that listeners find the win object in place and wsb set.
    WinShowEvent(this);
}

void SlotSymbol::DestroyWinObject() {
    // Runs even without a win object, so a symbol hidden for the show becomes visible in every
    // case. The cancel event below is raised only if an object was there, hence not twice when
    // disabling is followed by destruction.
    ShowSymbol();
    if (GameObject* w = wsb.get()) {
        Destroy(w);
        wsb.reset();
        WinShowCancelEvent(this);
    }
}

std::string SlotSymbol::ToString() const {
    const auto s = GetSprite();
    return s ? s->name : "null sprite";
}

}  // namespace Norq
