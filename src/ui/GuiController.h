#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "ui/IWindowManager.h"
#include "ui/PopUpsController.h"
#include "ui/WarningMessController.h"

namespace Norq {

// The window manager of a scene: opens windows from templates on its own interface layer (or under
// a given parent), keeps the list of the windows it opened and destroys each one once it has
// closed, and makes message boxes. The first manager of a scene is the instance; a second one
// removes its object.
//
// A template's description is its name: the windows made from it carry the same description.
class GuiController : public Component {
public:
    using Callback = std::function<void()>;

    std::vector<Template> popUpPrefabs;
    Template MessageWindowPrefab;
    std::vector<Weak<PopUpsController>> PopupsList;

    static GuiController* Instance() { return InstanceSlot().get(); }
    bool IsActive() const;

    void Awake() override;
    void OnDestroy() override;

    PopUpsController* ShowPopUp(const Template& popUpPrefab);
    PopUpsController* ShowPopUp(const Template& popUpPrefab, Callback closeCallBack);
    PopUpsController* ShowPopUp(const Template& popUpPrefab, Callback openCallBack, Callback closeCallBack);
    PopUpsController* ShowPopUp(const Template& popUpPrefab, GameObject* parent, Callback openCallBack,
                                Callback closeCallBack);
    PopUpsController* ShowPopUp(const Template& popUpPrefab, GameObject* parent, Vector2 position,
                                Callback openCallBack, Callback closeCallBack);
    PopUpsController* ShowPopUpByDescription(const std::string& description);

    const Template* GetPopUpPrefabByDescription(const std::string& description) const;
    PopUpsController* GetPopUpWindowByDescription(const std::string& description) const;
    std::vector<PopUpsController*> GetAllPopUps() const;
    // True when no window opened here exists any more (one that is closing still counts).
    bool HasNoPopUp() const;
    void SetControlActivity(bool activity);

    WarningMessController* ShowMessage(const std::string& caption, const std::string& message, float showTime,
                                       Callback completeCallBack);
    WarningMessController* ShowMessage(const Template& prefab, const std::string& caption,
                                       const std::string& message, float showTime, Callback completeCallBack);
    // The forms named after their buttons always show those buttons; an empty callback just closes.
    WarningMessController* ShowMessageWithCloseButton(const std::string& caption, const std::string& message,
                                                      Callback cancelCallBack);
    WarningMessController* ShowMessageWithYesCloseButton(const std::string& caption,
                                                         const std::string& message, Callback yesCallBack,
                                                         Callback cancelCallBack);
    WarningMessController* ShowMessageWithYesNoButton(const std::string& caption, const std::string& message,
                                                      Callback yesCallBack, Callback noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const std::string& caption,
                                                           const std::string& message, Callback yesCallBack,
                                                           Callback cancelCallBack, Callback noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const Template& prefab, const std::string& caption,
                                                           const std::string& message, Callback yesCallBack,
                                                           Callback cancelCallBack, Callback noCallBack);
    // A box showing exactly the buttons whose callbacks are given.
    WarningMessController* CreateMessage(const Template& prefab, const std::string& caption,
                                         const std::string& message, Callback yesCallBack,
                                         Callback cancelCallBack, Callback noCallBack);

    // The game's window seam, served by this manager while it is the instance.
    IWindowManager& WindowManager() { return seam_; }

private:
    // What the spin cycle and the machine ask of the window manager.
    class Seam final : public IWindowManager {
    public:
        explicit Seam(GuiController& owner) : owner_(owner) {}
        void ShowMessage(const std::string& caption, const std::string& message, float showTime,
                         std::function<void()> completeCallBack) override;
        void ShowMessage(const Template& prefab, const std::string& caption, const std::string& message,
                         float showTime, std::function<void()> completeCallBack) override;
        void ShowPopUp(const Template& prefab) override;
        bool HasNoPopUp() const override;
        bool HasPopUpWindow(const std::string& description) const override;

    private:
        GuiController& owner_;
    };

    PopUpsController* CreateWindow(const Template& prefab, GameObject* parent, const Vector2* position);
    // Makes, wires and shows a window; the placement is the template's own without a position.
    PopUpsController* OpenWindow(const Template& prefab, GameObject* parent, const Vector2* position,
                                 Callback openCallBack, Callback closeCallBack);
    // Removes a closed window from the list and destroys it (a window the list does not hold is left).
    void CloseBookkeeping(PopUpsController* window);
    PopUpsController* FindOpen(const std::string& description) const;
    void Prune();

    // The running engine's one GuiController.
    static Weak<GuiController>& InstanceSlot();
    Seam seam_{*this};
};

}  // namespace Norq
