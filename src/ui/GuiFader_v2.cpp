/*
 * Places a window's panel and animates the window in and out by alpha, movement or scale. FadeIn
 * and FadeOut gather the objects to fade once, pick the animation from winOptions and start a
 * SimpleTween on the fader's own object. Positions are worked out as canvas-space boxes and turned
 * into local positions just before they are applied. When a tween ends, the caller's callback runs
 * first and the fader's own completion callback second. Tween callbacks hold weak references, so
 * they do nothing once the fader or panel is gone.
 */
#include "ui/GuiFader_v2.h"

#include <memory>

#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

WindowOpions::WindowOpions(const MoveAnim& in, const MoveAnim& out)
    : inAnim(WinAnimType::Move), outAnim(WinAnimType::Move), inMoveAnim(in), outMoveAnim(out) {}

WindowOpions::WindowOpions(const ScaleAnim& in, const ScaleAnim& out)
    : inAnim(WinAnimType::Scale), outAnim(WinAnimType::Scale), inScaleAnim(in), outScaleAnim(out) {}

// Unlike the other two constructors, this one leaves inAnim and outAnim at their declared
// defaults. The fade settings are read only when those are AlphaFade.
WindowOpions::WindowOpions(const FadeAnim& in, const FadeAnim& out) : inFadeAnim(in), outFadeAnim(out) {}

// ---------------------------------------------------------------------------------------------------
// Geometry on the screen

ScreenBox GuiFader_v2::BoxOf(const GameObject* object) {
    const UIFrame f = UIRect::FrameOf(object);
    // Two opposite corners are enough while the element is not rotated against the canvas. Scale
    // is included, so a panel at half scale yields a box of half the size.
    const Vector3 c0 = f.toCanvas.MultiplyPoint({f.rect.x, f.rect.y, 0});
    const Vector3 c2 = f.toCanvas.MultiplyPoint({f.rect.xMax(), f.rect.yMax(), 0});
    return ScreenBox{c0.x, c0.y, c2.x, c2.y, (c0.z + c2.z) * 0.5f};
}

Vector3 GuiFader_v2::LocalPositionForCenter(const UIRect& rect, Vector3 center) {
    const GameObject* g = rect.gameObject();
    const Vector3 now = BoxOf(g).center();
    // Moving the local position moves the element through its parent's space only.
    const UIFrame parent = g->parent() ? UIRect::FrameOf(g->parent()) : UIFrame{};
    // The shift is a difference between two canvas points, so it is converted as a vector, without
    // the parent's translation. Under a parent scaled by 2, moving the centre 100 canvas units
    // means changing localPosition by 50.
    const Vector3 shift = parent.toCanvas.Inverse().MultiplyVector(center - now);
    return g->transform.localPosition + shift;
}

void GuiFader_v2::SetScreenCenter(UIRect& rect, Vector3 center) {
    rect.gameObject()->transform.localPosition = LocalPositionForCenter(rect, center);
}

Vector3 GuiFader_v2::PlacementCenter(Position position, const ScreenBox& w, float W, float H, Vector3 current,
                                     Vector2 custom) {
    // W and H are the panel's size and w is the box it is placed against. The Out cases put the
    // panel just beyond an edge, the In cases just inside it. With w from 0 to 800 and W = 200,
    // the centre x is -100 for LeftMiddleOut, 100 for LeftMiddleIn, 700 for RightMiddleIn and 900
    // for RightMiddleOut.
    const float midX = (w.left + w.right) * 0.5f;
    const float midY = (w.bottom + w.top) * 0.5f;
    switch (position) {
        case Position::LeftMiddleOut:
            return {w.left - W * 0.5f, midY, current.z};
        case Position::RightMiddleOut:
            return {w.right + W * 0.5f, midY, current.z};
        case Position::MiddleBottomOut:
            return {midX, w.bottom - H * 0.5f, current.z};
        case Position::MiddleTopOut:
            return {midX, w.top + H * 0.5f, current.z};
        case Position::LeftMiddleIn:
            return {w.left + W * 0.5f, midY, current.z};
        case Position::RightMiddleIn:
            return {w.right - W * 0.5f, midY, current.z};
        case Position::MiddleBottomIn:
            return {midX, w.bottom + H * 0.5f, current.z};
        case Position::MiddleTopIn:
            return {midX, w.top - H * 0.5f, current.z};
        case Position::CustomPosition:
            // A custom position is the centre itself in canvas space; the box, the panel size and
            // the current depth play no part.
            return {custom.x, custom.y, 0};
        case Position::Center:
            return {midX, midY, current.z};
        case Position::AsIs:
            break;
    }
    return current;
}

// ---------------------------------------------------------------------------------------------------
// Animations

void GuiFader_v2::Initialise() {
    // The gathering is done once and reused by later fades, so a backGround or guiPanel assigned
    // after the first fade is not taken in.
    if (initialised) return;
    if (UIRect* bg = backGround.get()) {
        fObjectR = FaderObjectsRec(bg->gameObject());
        // The panel's records join the background's, so one alpha value drives both.
        if (UIRect* p = guiPanel.get()) fObjectR.Add(FaderObjectsRec(p->gameObject()));
    } else if (UIRect* p = guiPanel.get()) {
        fObjectR = FaderObjectsRec(p->gameObject());
    }
    initialised = true;
}

void GuiFader_v2::FadeIn(float tweenDelay, std::function<void()> completeCallBack) {
    // With nothing to animate, the caller's callback runs at once, before FadeIn returns and
    // without the delay. The fader's own completeCallback_in is not called on this path.
    if (!backGround && !guiPanel) {
        if (completeCallBack) completeCallBack();
        return;
    }
    Initialise();
    // The objects become active right away, not after tweenDelay. AlphaIn and ScaleIn therefore
    // set their starting look before their tween begins.
    if (UIRect* m = guiMask.get()) m->gameObject()->SetActive(true);
    if (UIRect* p = guiPanel.get()) p->gameObject()->SetActive(true);
    if (UIRect* b = backGround.get()) b->gameObject()->SetActive(true);
    switch (winOptions.inAnim) {
        case WinAnimType::AlphaFade:
            AlphaIn(winOptions.inFadeAnim.time, tweenDelay, std::move(completeCallBack));
            break;
        case WinAnimType::Move:
            MoveIn(winOptions.inMoveAnim, tweenDelay, std::move(completeCallBack));
            break;
        case WinAnimType::Scale:
            ScaleIn(winOptions.inScaleAnim, tweenDelay, std::move(completeCallBack));
            break;
    }
}

void GuiFader_v2::FadeOut(float tweenDelay, std::function<void()> completeCallBack) {
    if (!backGround && !guiPanel) {
        if (completeCallBack) completeCallBack();
        return;
    }
    Initialise();
    // No objects are activated here; each animation hides what it must at its own end, or at once
    // when it has no panel to move or scale.
    switch (winOptions.outAnim) {
        case WinAnimType::AlphaFade:
            AlphaOut(winOptions.outFadeAnim.time, tweenDelay, std::move(completeCallBack));
            break;
        case WinAnimType::Move:
            MoveOut(winOptions.outMoveAnim, tweenDelay, std::move(completeCallBack));
            break;
        case WinAnimType::Scale:
            ScaleOut(winOptions.outScaleAnim, tweenDelay, std::move(completeCallBack));
            break;
    }
}

void GuiFader_v2::SetInitState() {
    // Before the first fade nothing has been recorded, so there is no state to go back to.
    if (initialised) fObjectR.SetInitState();
}

void GuiFader_v2::OnDestroy() {
    // Tweens that move or scale the panel are also started on the fader's object, so this one call
    // reaches them too.
    SimpleTween::Cancel(gameObject(), false);
}

void GuiFader_v2::FinishIn(const std::function<void()>& done) {
    if (done) done();
    completeCallback_in();
}

void GuiFader_v2::FinishOut(const std::function<void()>& done) {
    if (done) done();
    completeCallback_out();
}

// Any of the three may be absent, so each is checked by itself. The move and scale endings use
// this; AlphaOut hides its objects through fObjectR.
void GuiFader_v2::DeactivatePanel() {
    if (UIRect* p = guiPanel.get()) p->gameObject()->SetActive(false);
    if (UIRect* b = backGround.get()) b->gameObject()->SetActive(false);
    if (UIRect* m = guiMask.get()) m->gameObject()->SetActive(false);
}

void GuiFader_v2::AlphaIn(float time, float delay, std::function<void()> done) {
    // Set at once, because the tween's first update may come only after the delay and the window
    // would show at full strength until then.
    fObjectR.SetAlpha(0);
    SimpleTween::Value(gameObject(), 0, 1, time)
        ->SetDelay(delay)
        ->SetEase(winOptions.inEase)
        ->SetOnUpdate([self = Weak<GuiFader_v2>(this)](float v) {
            if (self) self->fObjectR.SetAlphaK(v);
        })
        ->AddCompleteCallBack([self = Weak<GuiFader_v2>(this), done = std::move(done)] {
            if (self) self->FinishIn(done);
        });
}

void GuiFader_v2::AlphaOut(float time, float delay, std::function<void()> done) {
    fObjectR.SetActive(true);
    SimpleTween::Value(gameObject(), 1, 0, time)
        ->SetDelay(delay)
        ->SetEase(winOptions.outEase)
        ->SetOnUpdate([self = Weak<GuiFader_v2>(this)](float v) {
            if (self) self->fObjectR.SetAlphaK(v);
        })
        ->AddCompleteCallBack([self = Weak<GuiFader_v2>(this), done = std::move(done)] {
            // If the fader is gone, done is not called either, so a caller cannot count on it once
            // the window has been destroyed.
            if (!self) return;
            self->fObjectR.SetActive(false);
            // The mask is not part of fObjectR, which is built from the background and the panel
            // only, so it is switched off separately.
            if (UIRect* m = self->guiMask.get()) m->gameObject()->SetActive(false);
            self->FinishOut(done);
        });
}

// Needs a live guiPanel and does not check for one; MoveIn and MoveOut turn back before calling it
// without a panel.
Vector3 GuiFader_v2::MoveTarget(const MoveAnim& anim) const {
    const UIRect* panel = guiPanel.get();
    const ScreenBox p = BoxOf(panel->gameObject());
    if (anim.toPosition == Position::CustomPosition) {
        // The mask's centre takes precedence when useMask is set; if there is no mask,
        // customPosition is used as the canvas-space centre.
        if (anim.useMask)
            if (const UIRect* m = guiMask.get()) return BoxOf(m->gameObject()).center();
        return anim.customPosition;
    }
    return PlacementCenter(anim.toPosition, BoxOf(gameObject()), p.width(), p.height(), p.center(), {});
}

void GuiFader_v2::MoveIn(const MoveAnim& anim, float delay, std::function<void()> done) {
    UIRect* panel = guiPanel.get();
    if (!panel) {
        // Only a shade to show: nothing moves.
        FinishIn(done);
        return;
    }
    // The move starts from wherever the panel stands, so the placement made before the fade
    // decides where it comes in from. A 200-wide panel placed at LeftMiddleOut of a window from 0
    // to 800 goes from centre x -100 to 400 when toPosition is Center.
    const Vector3 from = panel->gameObject()->transform.localPosition;
    // The target is fixed when the move starts; a window resized during the tween is not followed.
    const Vector3 to = LocalPositionForCenter(*panel, MoveTarget(anim));
    SimpleTween::Value(gameObject(), from, to, anim.time)
        ->SetDelay(delay)
        ->SetEase(winOptions.inEase)
        ->SetOnUpdate([p = Weak<UIRect>(panel)](Vector3 v) {
            if (p) p->gameObject()->transform.localPosition = v;
        })
        ->AddCompleteCallBack([self = Weak<GuiFader_v2>(this), done = std::move(done)] {
            if (self) self->FinishIn(done);
        });
}

void GuiFader_v2::MoveOut(const MoveAnim& anim, float delay, std::function<void()> done) {
    UIRect* panel = guiPanel.get();
    if (!panel) {
        // Without a panel there is still a background or mask to hide, so they go at once and the
        // delay is not waited for.
        DeactivatePanel();
        FinishOut(done);
        return;
    }
    const Vector3 from = panel->gameObject()->transform.localPosition;
    const Vector3 to = LocalPositionForCenter(*panel, MoveTarget(anim));
    SimpleTween::Value(gameObject(), from, to, anim.time)
        ->SetDelay(delay)
        ->SetEase(winOptions.outEase)
        ->SetOnUpdate([p = Weak<UIRect>(panel)](Vector3 v) {
            if (p) p->gameObject()->transform.localPosition = v;
        })
        ->AddCompleteCallBack([self = Weak<GuiFader_v2>(this), done = std::move(done)] {
            if (!self) return;
            // Hiding comes before the callbacks, so they find the window's objects already
            // inactive.
            self->DeactivatePanel();
            self->FinishOut(done);
        });
}

namespace {
// The scale of a panel shrunk to nothing along the axes the scale type collapses; depth always goes.
Vector3 Collapsed(ScaleType type, Vector3 full) {
    switch (type) {
        case ScaleType::CenterXY:
            return {0, 0, 0};
        // CenterX, Top and Bottom keep the width and collapse the height: a full scale of (1, 1,
        // 1) becomes (1, 0, 0). CenterY, Left and Right do the reverse.
        case ScaleType::CenterX:
        case ScaleType::Top:
        case ScaleType::Bottom:
            return {full.x, 0, 0};
        case ScaleType::CenterY:
        case ScaleType::Left:
        case ScaleType::Right:
            return {0, full.y, 0};
    }
    return {0, 0, 0};
}
// A panel whose full scale is 0 on an axis would divide by zero here; it gets a fraction of 0
// instead.
float Fraction(float value, float full) {
    return full != 0 ? value / full : 0;
}
}  // namespace

void GuiFader_v2::TweenScale(ScaleType type, Vector3 from, Vector3 to, Vector3 full, float time, float delay,
                             EaseAnim ease, std::function<void()> end) {
    UIRect* panel = guiPanel.get();
    GameObject* pg = panel->gameObject();
    // The edge that stays put, measured with the panel at its full size.
    const Vector3 saved = pg->transform.localScale;
    // The panel is put at full scale only for the measurement and restored straight after.
    // Measuring it collapsed would give a half size of 0 and no edge to hold on to.
    pg->transform.localScale = full;
    const ScreenBox box = BoxOf(pg);
    pg->transform.localScale = saved;
    const Vector3 center = box.center();
    const float halfW = box.width() * 0.5f, halfH = box.height() * 0.5f;
    auto apply = [p = Weak<UIRect>(panel), type, full, center, halfW, halfH](Vector3 s) {
        UIRect* r = p.get();
        if (!r) return;
        r->gameObject()->transform.localScale = s;
        Vector3 c = center;
        switch (type) {
            case ScaleType::Top:
                // The centre moves so that the top edge stays put. With center.y = 300 and halfH =
                // 100, a fraction of 0.5 gives c.y = 350, and the half-height of 50 keeps the top
                // at 400. The other three edges work the same way.
                c.y = center.y + halfH - halfH * Fraction(s.y, full.y);
                break;
            case ScaleType::Bottom:
                c.y = center.y - halfH + halfH * Fraction(s.y, full.y);
                break;
            case ScaleType::Left:
                c.x = center.x - halfW + halfW * Fraction(s.x, full.x);
                break;
            case ScaleType::Right:
                c.x = center.x + halfW - halfW * Fraction(s.x, full.x);
                break;
            default:
                break;
        }
        // Scaling about a pivot that is not the centre would move the centre: put it back.
        GuiFader_v2::SetScreenCenter(*r, c);
    };
    // Applied before the tween so that the start scale already holds during the delay; without it
    // a panel scaling in would stand at full size until its first update.
    apply(from);
    SimpleTween::Value(gameObject(), from, to, time)
        ->SetDelay(delay)
        ->SetEase(ease)
        ->SetOnUpdate(apply)
        ->AddCompleteCallBack(std::move(end));
}

void GuiFader_v2::ScaleIn(const ScaleAnim& anim, float delay, std::function<void()> done) {
    UIRect* panel = guiPanel.get();
    if (!panel) {
        FinishIn(done);
        return;
    }
    // The current scale is taken as the full size, so the panel must stand at its full scale when
    // this is called.
    const Vector3 full = panel->gameObject()->transform.localScale;
    TweenScale(anim.scaleType, Collapsed(anim.scaleType, full), full, full, anim.time, delay,
               winOptions.inEase, [self = Weak<GuiFader_v2>(this), done = std::move(done)] {
                   if (self) self->FinishIn(done);
               });
}

void GuiFader_v2::ScaleOut(const ScaleAnim& anim, float delay, std::function<void()> done) {
    UIRect* panel = guiPanel.get();
    if (!panel) {
        DeactivatePanel();
        FinishOut(done);
        return;
    }
    const Vector3 full = panel->gameObject()->transform.localScale;
    // The same tween as ScaleIn with the ends swapped; full is still passed separately because the
    // fixed edge is measured against it.
    TweenScale(anim.scaleType, full, Collapsed(anim.scaleType, full), full, anim.time, delay,
               winOptions.outEase, [self = Weak<GuiFader_v2>(this), done = std::move(done)] {
                   if (!self) return;
                   self->DeactivatePanel();
                   self->FinishOut(done);
               });
}

}  // namespace Norq
