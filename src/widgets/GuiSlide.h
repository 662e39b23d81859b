#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "util/EaseAnim.h"

namespace Norq {

class GameObject;
class UIRect;

// One page of a GuiSlider's ring.
class GuiSlide : public Component {
public:
    // Shown only while this page is the current one (a page dot).
    Weak<GameObject> navi;
    Weak<GuiSlide> Prev;
    Weak<GuiSlide> Next;
    // Raised with whether this page is now the current one.
    Event<bool> SetCurrentEvent;
    // The page's rectangle; its own when unset.
    Weak<UIRect> slide;

    float Width() const;
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 aPosition);
    // Half the own width plus half the neighbour's; 0 without a rectangle or neighbour.
    float GetDistToNext() const;
    float GetDistToPrev() const;

    // Moves the page by dPosition over time seconds; completeCallBack runs when it arrives (at once
    // without a rectangle).
    void Move(Vector2 dPosition, float time, float delay, EaseAnim ease,
              std::function<void()> completeCallBack);

    void OnDestroy() override;

private:
    UIRect* Rect() const;
};

}  // namespace Norq
