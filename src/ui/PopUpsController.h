#pragma once
#include <functional>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

class GuiController;
class GuiFader_v2;
class SoundMaster;

// The base of every window of the game. A window is opened once and closed once: it is made from
// its template with its controls off, animates in, turns its controls on and reports that it is
// open; closing turns them off, animates out and reports that it is closed, after which the window
// manager that opened it destroys it.
class PopUpsController : public Component {
public:
    // The key by which the window manager finds the template among its own.
    std::string description;
    Event<PopUpsController*> OpenEvent;
    Event<PopUpsController*> CloseEvent;
    AudioClipPtr openClip;
    AudioClipPtr closeClip;
    bool playOpen = true;
    bool playClose = true;
    // One-shot: set by the first show and the first close.
    bool open = false;
    bool close = false;
    // The template this window was made from (set by the window manager).
    Template prefab;

    bool IsVisible() const { return visible_; }

    // Opens another copy of this window's template through the scene's window manager.
    PopUpsController* CreateWindow() const;
    PopUpsController* CreateWindowAndClose(float closeTime) const;
    // The same for any template; null when there is no window manager or no window was made.
    static PopUpsController* CreateWindow(const Template& prefab);
    static PopUpsController* CreateWindowAndClose(const Template& prefab, float closeTime);

    void ShowWindow() { ShowWindow(playOpen); }
    void ShowWindow(bool playSound);
    void CloseWindow() { CloseWindow(playClose); }
    void CloseWindow(bool playSound);
    void CloseWindow(float delay) { CloseWindow(delay, nullptr); }
    void CloseWindow(float delay, std::function<void()> completeCallBack);
    // The delayed close above for a floating-point literal of type double.
    void CloseWindow(double delay) { CloseWindow(static_cast<float>(delay), nullptr); }

    void PopUpInit(std::function<void(PopUpsController*)> openDel,
                   std::function<void(PopUpsController*)> closeDel);
    void SetControlActivity(bool activity);
    // Where each dialog fills in its content, just before it shows.
    virtual void RefreshWindow() {}
    void SetTextString(UIText* text, const std::string& textString);
    void SetImageSprite(UIImage* image, const SpritePtr& sprite);
    bool IsSceneObject() const { return false; }

    static SoundMaster* Sound();
    static GuiController* MGui();

    // Sets every button, toggle and slider under the object interactable or not.
    static void SetControlsInteractable(GameObject* root, bool activity);

private:
    bool visible_ = false;
};

}  // namespace Norq
