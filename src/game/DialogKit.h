#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

class GuiFader_v2;
class PopUpsController;
class WindowFit;

// The skeleton the reward windows share (achievements, chests, the level window): a shade over the
// scene and a gold-rimmed panel that pops up from the centre, with a caption.
class DialogKit {
public:
    struct Dialog {
        GuiFader_v2* fader = nullptr;
        UIImage* shade = nullptr;
        GameObject* panel = nullptr;
        // Fits the panel to the screen; a window whose content must reflow sets its reflow.
        WindowFit* fit = nullptr;
    };
    static Dialog Make(GameObject& root, Vector2 panelSize, const std::string& caption);
    // A bold text with an outline of its own, for headlines and amounts.
    static UIText* Bold(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                        Vector2 anchor, Vector2 position, Vector2 box, Color color);
    // A button at the panel's bottom that closes the window.
    static UIButton* CloseButton(GameObject* panel, PopUpsController* window, const std::string& label);
};

}  // namespace Norq
