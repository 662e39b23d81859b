/*
 * Defines the win effects as templates and hands them to a machine's slot controller. Each
 * template wraps a function that adds behaviours, and sometimes child pictures and a looping
 * tween, to the object it is given. Apply sets the pulse as the common effect, picks private ones
 * for special and high symbols, then sets the sparkles and the jump's end points. One tag is
 * shared by the behaviours and the prefab entries, so the two must change together.
 */
#include "game/WinSymbolTemplates.h"

#include <cmath>

#include "core/SlotIcon.h"
#include "core/SlotSymbol.h"
#include "game/MachineSceneBuilder.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "spin/SlotController.h"
#include "spin/WinJumpBehavior.h"
#include "spin/WinSpriteBlinkBehavior.h"
#include "spin/WinSpriteProcAnimBehavior.h"
#include "spin/WinSpriteScaleBehavior.h"
#include "spin/WinSpriteSeqAnimBehavior.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
constexpr const char* kTag = "spritescale";

// Cuts the folder first and then everything from the first dot, so dots in folder names do no
// harm: "sprites/seven.svg" gives "seven". A path with neither slash nor dot comes back whole.
std::string Stem(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string s = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = s.find('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}
}  // namespace

Template WinSymbolTemplates::Pulse() {
    return Template("win pulse",
                    [](GameObject& g) { g.AddComponent<WinSpriteScaleBehavior>()->winTag = kTag; });
}

Template WinSymbolTemplates::Blink() {
    return Template("win blink", [](GameObject& g) {
        // A warm bright copy of the symbol over it, blinking.
        g.AddComponent<SpriteRenderer>()->color = {1.0f, 0.95f, 0.55f, 1};
        auto* b = g.AddComponent<WinSpriteBlinkBehavior>();
        b->winTag = kTag;
        b->count = 4;
    });
}

Template WinSymbolTemplates::Jump() {
    return Template("win jump", [](GameObject& g) { g.AddComponent<WinJumpBehavior>()->winTag = kTag; });
}

Template WinSymbolTemplates::FrameAnimation() {
    return Template("win frames", [](GameObject& g) {
        g.AddComponent<SpriteRenderer>();
        auto* a = g.AddComponent<WinSpriteSeqAnimBehavior>();
        a->winTag = kTag;
        a->frameTime = 0.12f;
        // The symbol, its blurred picture, the symbol and a flash of gold: a shimmer.
        SpritePtr blur;
        // The blurred picture comes from the symbol this object hangs under, so the parent must be
        // set before this function runs. Without a parent, symbol or icon, blur stays null and
        // that frame is like its null neighbours.
        if (GameObject* p = g.parent())
            if (auto* s = p->GetComponent<SlotSymbol>(); s && s->Icon) blur = s->Icon->iconBlur;
        a->frames = {nullptr, blur, nullptr, MakeSprite("star", "sprites/star.svg", 313, 313)};
    });
}

Template WinSymbolTemplates::Swing() {
    return Template("win swing", [](GameObject& g) {
        // The motion goes on a child, which leaves the transform of the template's own object
        // alone.
        GameObject* picture = GameObject::Create("picture", &g);
        picture->AddComponent<SpriteRenderer>();
        g.AddComponent<WinSpriteProcAnimBehavior>()->winTag = kTag;
        // Rocks from side to side and breathes, round and round while it lives.
        const Weak<GameObject> weak(picture);
        // One round runs v through a full circle, where both sines below end at the value they
        // began with, so the loop has no jump.
        SimpleTween::Value(picture, 0.0f, 2 * SimpleTween::PI, 0.9f)
            ->SetOnUpdate([weak](float v) {
                // The tween holds only a weak reference, so an update after the picture is gone
                // does nothing.
                if (GameObject* p = weak.get()) {
                    p->transform.SetLocalEulerAngles({0, 0, 12 * std::sin(v)});
                    // Breathes twice for each rock, between 1.00 and 1.12 in scale; at a quarter
                    // of the round the tilt is 12 degrees and the scale 1.06.
                    const float s = 1.06f + 0.06f * std::sin(2 * v);
                    p->transform.localScale = {s, s, 1};
                }
            })
            ->SetCycled();
    });
}

Template WinSymbolTemplates::Sparkles() {
    return Template("sparkles", [](GameObject& g) {
        // Four stars round the symbol, turning and twinkling.
        std::vector<Weak<GameObject>> stars;
        for (int i = 0; i < 4; ++i) {
            GameObject* star = GameObject::Create("star", &g);
            // A quarter turn per star puts them at right, top, left and bottom, 1.25 from the
            // centre.
            const float a = static_cast<float>(i) * 1.5707964f;
            star->transform.localPosition = {1.25f * std::cos(a), 1.25f * std::sin(a), 0};
            auto* r = star->AddComponent<SpriteRenderer>();
            r->sprite = MakeSprite("star", "sprites/star.svg", 64, 64);
            r->sortingOrder = 40;
            stars.emplace_back(star);
        }
        const Weak<GameObject> self(&g);
        SimpleTween::Value(&g, 0.0f, 2 * SimpleTween::PI, 2.4f)
            ->SetOnUpdate([self, stars](float v) {
                GameObject* me = self.get();
                if (!me) return;
                // Turns radians into degrees, so a round ends at 360, the same pose as 0.
                me->transform.SetLocalEulerAngles({0, 0, v * 57.29578f});
                for (std::size_t i = 0; i < stars.size(); ++i)
                    if (GameObject* s = stars[i].get()) {
                        // Four whole twinkles fit in a round, so this loops smoothly too, and the
                        // 1.7 offset keeps the stars out of step. k runs from 0.10 to 1.00, which
                        // takes the alpha below from 0.46 to 1.
                        const float k = 0.55f + 0.45f * std::sin(4 * v + static_cast<float>(i) * 1.7f);
                        s->transform.localScale = {k, k, 1};
                        if (auto* r = s->GetComponent<SpriteRenderer>()) r->color.a = 0.4f + 0.6f * k;
                    }
            })
            ->SetCycled();
    });
}

// Needs the slot's icons filled in already, since it writes the private effects onto them. A scene
// without a slot is left untouched.
void WinSymbolTemplates::Apply(MachineScene& scene, const MachineDefinition& def, float tileSize) {
    SlotController* slot = scene.slot;
    if (!slot) return;
    slot->winSymbolBehaviors = {WinSymbolPrefab{kTag, Pulse()}};
    // The index doubles as the symbol id, and the shorter of the two lists ends the loop.
    for (std::size_t i = 0; i < slot->slotIcons.size() && i < def.slotIcons.size(); ++i) {
        SlotIcon* icon = slot->slotIcons[i].get();
        if (!icon) continue;
        const int id = static_cast<int>(i);
        const std::string art = Stem(def.slotIcons[i].sprite);
        Template t;
        // The order matters: a wild or scatter keeps its own effect even when its picture is one
        // of the high symbols named below.
        if (def.useWild && id == def.wild_id)
            t = Jump();
        else if (def.useScatter && id == def.scatter_id)
            t = Blink();
        else if (art == "seven" || art == "diamond" || art == "bar")
            t = FrameAnimation();
        else if (art == "bell" || art == "star" || art == "coin" || art == "watermelon")
            t = Swing();
        // A symbol that matched no case has an empty template, and its private list is left as it
        // was.
        if (t) icon->privateWinBehaviors = {WinSymbolPrefab{kTag, t}};
    }
    slot->particlesStars = Sparkles();
    // A jumping symbol bounces up to the top row's height in the middle, then drops out below.
    GameObject* root = scene.root;
    GameObject* top = GameObject::Create("jump top", root);
    // With a tile size of 2 the top point lies at 2.6 and the bottom one at -8, both relative to
    // the scene root.
    top->transform.localPosition = {0, tileSize * 1.3f, -1};
    GameObject* bottom = GameObject::Create("jump bottom", root);
    bottom->transform.localPosition = {0, -tileSize * 4.0f, -1};
    slot->topJumpTarget = top;
    slot->bottomJumpTarget = bottom;
}

}  // namespace Norq
