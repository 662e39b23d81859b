/*
 * Assembles the frame that the reward windows share, along with styled parts to put in it. Make
 * gives the root a shade and a panel, hands both to a GuiFader_v2 and sets its opening and closing
 * animations. Callers add their content to the returned panel.
 */
#include "game/DialogKit.h"

#include "game/UiBuilder.h"
#include "game/WindowFit.h"
#include "platform/UIRect.h"
#include "ui/GuiFader_v2.h"
#include "ui/PopUpsController.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Color kShade{0.02f, 0.0f, 0.08f, 0.62f};
}  // namespace

DialogKit::Dialog DialogKit::Make(GameObject& root, Vector2 panelSize, const std::string& caption) {
    root.AddComponent<UIRect>()->Fill();
    auto* fader = root.AddComponent<GuiFader_v2>();
    UIImage* shade = UiBuilder::Shade(&root, "background", kShade);
    UIImage* panel = UiBuilder::Panel(&root, "panel", kCenter, {0, 0}, panelSize);
    fader->backGround = shade->gameObject()->GetComponent<UIRect>();
    fader->guiPanel = panel->gameObject()->GetComponent<UIRect>();
    fader->winOptions.instantiatePosition = Position::Center;
    // Takes the panel from the fader, so guiPanel must be assigned before this.
    WindowFit* fit = WindowFit::Add(root, fader->guiPanel.get());
    fader->winOptions.inAnim = WinAnimType::Scale;
    fader->winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.3f};
    fader->winOptions.inEase = EaseAnim::EaseOutBack;
    fader->winOptions.outAnim = WinAnimType::AlphaFade;
    fader->winOptions.outFadeAnim = FadeAnim{0.2f};
    // An empty caption adds no text, which leaves room for a window's own headline. Otherwise the
    // box keeps 40 free on each side of the panel.
    if (!caption.empty())
        Bold(panel->gameObject(), "caption", caption, 40, {0.5f, 1}, {0, -50}, {panelSize.x - 80, 58},
             UiBuilder::kGold);
    // The pointers refer to parts of the root's hierarchy; Dialog owns none of them.
    return Dialog{fader, shade, panel->gameObject(), fit};
}

UIText* DialogKit::Bold(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        Vector2 anchor, Vector2 position, Vector2 box, Color color) {
    UIText* t =
        UiBuilder::Text(parent, name, text, fontSize, anchor, position, box, TextAnchor::MiddleCenter, color);
    t->fontStyle = FontStyle::Bold;
    t->outlineWidth = 2;
    t->outlineColor = UiBuilder::kOutline;
    return t;
}

// The button's centre is 60 above the panel's bottom edge and its height is 76, so content has to
// stay clear of the strip from 22 to 98.
UIButton* DialogKit::CloseButton(GameObject* panel, PopUpsController* window, const std::string& label) {
    UIButton* b = UiBuilder::Button(panel, "close", "blue", label, {0.5f, 0}, {0, 60}, {220, 76});
    b->onClick.AddPermanent([w = Weak<PopUpsController>(window)] {
        if (w) w->CloseWindow();
    });
    return b;
}

}  // namespace Norq
