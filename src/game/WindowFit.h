#pragma once
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "widgets/ScreenLayout.h"

namespace Norq {

class UIRect;

// Keeps a window's panel on the screen whatever its shape. The panels are drawn for a landscape
// screen; on a narrower one (a portrait phone is 720 logical pixels wide) the panel takes the width
// less a margin and the elements in it close up towards the middle, keeping their sizes (and so
// their text sizes) unless they are wider than the panel itself. A window whose content cannot
// simply close up (seven cards in a row) reflows it in its own step, given the panel's width.
// Runs again whenever the screen changes size, so an open window follows a resize.
class WindowFit : public ScreenLayout {
public:
    static constexpr float kMargin = 16;
    // The inset of the panel's widest elements from its sides.
    static constexpr float kPadding = 20;

    // reflow(screen, panelWidth) runs after the generic step; it may set the panel's height too.
    using Reflow = std::function<void(const Screen::Size&, float panelWidth)>;

    Weak<UIRect> panel;
    Reflow reflow;

    // Fits panel (a child of the window's root) to the screen from the window's start on. The panel's
    // size and its children's places when the window starts are the design each fit starts from.
    static WindowFit* Add(GameObject& root, UIRect* panel, Reflow reflow = {});
    // The width a panel drawn width wide gets on this screen.
    static float PanelWidth(const Screen::Size& screen, float width);

    void Fit(const Screen::Size& screen);

private:
    struct Placed {
        Weak<UIRect> rect;
        Vector2 position;
        Vector2 size;
    };
    bool taken_ = false;
    Vector2 design_;
    std::vector<Placed> placed_;
};

}  // namespace Norq
