/*
 * Opens windows and message boxes from templates, keeps weak references to them in PopupsList, and
 * destroys each listed window from the close callback it was given. CreateWindow builds, places
 * and lists a window. Its caller then wires the callbacks with PopUpInit and only afterwards calls
 * ShowWindow. On closing, the window leaves the list first and the caller's callback runs second.
 * Message boxes take the same path, but the box's Answer picks which callback runs. Seam passes
 * calls made through IWindowManager on to the owning controller.
 */
#include "ui/GuiController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/GuiFader_v2.h"

namespace Norq {

namespace {
struct GuiControllerInstance {
    Weak<GuiController> instance;
};
}  // namespace

// The slot holds a weak reference, so being registered does not keep a manager alive and a
// destroyed one reads as null.
Weak<GuiController>& GuiController::InstanceSlot() {
    return Engine::Current().Service<GuiControllerInstance>().instance;
}

bool GuiController::IsActive() const {
    return gameObject()->activeInHierarchy();
}

void GuiController::Awake() {
    // A second manager destroys its whole object and returns before touching the slot or the seam,
    // so the first stays registered. The test against this lets a repeated Awake on the registered
    // manager go through.
    if (GuiController* other = InstanceSlot().get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = Weak<GuiController>(this);
    // This forgets entries only; windows that were listed are not destroyed.
    PopupsList.clear();
    IWindowManager::SetInstance(&seam_);
}

void GuiController::OnDestroy() {
    IWindowManager::ClearInstance(&seam_);
    // A duplicate turned away in Awake can also end up here, so the slot is emptied only by the
    // manager it names.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

// ---------------------------------------------------------------------------------------------------
// Windows

PopUpsController* GuiController::CreateWindow(const Template& prefab, GameObject* parent,
                                              const Vector2* position) {
    GameObject* g = prefab.Instantiate(parent);
    if (!g) return nullptr;
    // Dead entries are dropped whenever a window is made, so windows destroyed along with their
    // parents do not pile up in the list.
    Prune();
    PopUpsController* window = g->GetComponent<PopUpsController>();
    if (!window) {
        // Nothing could ever close it: do not leave it on the screen.
        Log::Warning("Window template without a window : " + prefab.name);
        Destroy(g);
        return nullptr;
    }
    window->prefab = prefab;
    // A description set in the template's window wins over the template name, and FindOpen
    // compares this field. A window from template "Shop" that already says "Store" is therefore
    // found as "Store", not as "Shop".
    if (window->description.empty()) window->description = prefab.name;

    GuiFader_v2* fader = g->GetComponent<GuiFader_v2>();
    if (fader) {
        // PlacementCenter reads this value only when instantiatePosition is CustomPosition; the
        // other placements are worked out from the two boxes below.
        if (position) fader->winOptions.position = *position;
        if (UIRect* panel = fader->guiPanel.get()) {
            // The window's own box is the frame of reference and the panel's box gives the size to
            // fit against it. Only the panel is moved; the window object stays where it was
            // instantiated.
            const ScreenBox w = GuiFader_v2::BoxOf(g);
            const ScreenBox p = GuiFader_v2::BoxOf(panel->gameObject());
            const Vector3 center =
                GuiFader_v2::PlacementCenter(fader->winOptions.instantiatePosition, w, p.width(), p.height(),
                                             p.center(), fader->winOptions.position);
            GuiFader_v2::SetScreenCenter(*panel, center);
        }
    }
    // Controls go off before the window is listed and shown, so a window that is still being set
    // up does not take input.
    window->SetControlActivity(false);
    PopupsList.push_back(Weak<PopUpsController>(window));
    return window;
}

// The list entry is erased before Destroy, so a second call for the same window finds nothing and
// returns without destroying it again.
void GuiController::CloseBookkeeping(PopUpsController* window) {
    auto it = std::find_if(PopupsList.begin(), PopupsList.end(),
                           [window](const Weak<PopUpsController>& w) { return w.Is(window); });
    if (it == PopupsList.end()) return;
    PopupsList.erase(it);
    Destroy(window->gameObject());
}

PopUpsController* GuiController::ShowPopUp(const Template& popUpPrefab) {
    return ShowPopUp(popUpPrefab, gameObject(), nullptr, nullptr);
}

// A lone callback is the close callback; to be told about opening, use the form that takes both.
PopUpsController* GuiController::ShowPopUp(const Template& popUpPrefab, Callback closeCallBack) {
    return ShowPopUp(popUpPrefab, gameObject(), nullptr, std::move(closeCallBack));
}

PopUpsController* GuiController::ShowPopUp(const Template& popUpPrefab, Callback openCallBack,
                                           Callback closeCallBack) {
    return ShowPopUp(popUpPrefab, gameObject(), std::move(openCallBack), std::move(closeCallBack));
}

namespace {
struct Opening {
    Weak<GuiController> gui;
    GuiController::Callback open, close;
};
}  // namespace

PopUpsController* GuiController::ShowPopUp(const Template& popUpPrefab, GameObject* parent,
                                           Callback openCallBack, Callback closeCallBack) {
    return OpenWindow(popUpPrefab, parent, nullptr, std::move(openCallBack), std::move(closeCallBack));
}

PopUpsController* GuiController::ShowPopUp(const Template& popUpPrefab, GameObject* parent, Vector2 position,
                                           Callback openCallBack, Callback closeCallBack) {
    // Passing the address of a parameter works because CreateWindow copies the value into the
    // fader's options before this call returns.
    return OpenWindow(popUpPrefab, parent, &position, std::move(openCallBack), std::move(closeCallBack));
}

PopUpsController* GuiController::OpenWindow(const Template& popUpPrefab, GameObject* parent,
                                            const Vector2* position, Callback openCallBack,
                                            Callback closeCallBack) {
    if (!popUpPrefab) return nullptr;
    PopUpsController* window = CreateWindow(popUpPrefab, parent, position);
    if (!window) return nullptr;
    // The callbacks must be in place before ShowWindow, otherwise an opening could go by
    // unreported and a closing would leave the window in the list.
    window->PopUpInit(
        [cb = std::move(openCallBack)](PopUpsController*) {
            if (cb) cb();
        },
        [gui = Weak<GuiController>(this), cb = std::move(closeCallBack)](PopUpsController* w) {
            // The controller is held weakly because a window under another parent can outlive it;
            // the caller's callback still runs then. Bookkeeping comes first, so a callback that
            // asks HasNoPopUp no longer counts this window and can open a new one with the same
            // description.
            if (GuiController* g = gui.get()) g->CloseBookkeeping(w);
            if (cb) cb();
        });
    window->ShowWindow();
    return window;
}

PopUpsController* GuiController::ShowPopUpByDescription(const std::string& description) {
    const Template* prefab = GetPopUpPrefabByDescription(description);
    return prefab ? ShowPopUp(*prefab) : nullptr;
}

// Returns a pointer into popUpPrefabs, valid only until that vector is changed. With duplicate
// names the first one wins. An empty description gives null silently, while an unknown one is
// logged.
const Template* GuiController::GetPopUpPrefabByDescription(const std::string& description) const {
    if (description.empty()) return nullptr;
    for (const Template& t : popUpPrefabs)
        if (t.name == description) return &t;
    Log::Warning("Prefab not found : " + description);
    return nullptr;
}

// Skips dead entries and returns the first match, which is the oldest since CreateWindow appends.
// It never logs, so it suits repeated polling.
PopUpsController* GuiController::FindOpen(const std::string& description) const {
    if (description.empty()) return nullptr;
    for (const auto& w : PopupsList)
        if (PopUpsController* p = w.get(); p && p->description == description) return p;
    return nullptr;
}

// The same search as FindOpen, for callers that expect the window to be there: a miss is logged.
PopUpsController* GuiController::GetPopUpWindowByDescription(const std::string& description) const {
    if (description.empty()) return nullptr;
    if (PopUpsController* p = FindOpen(description)) return p;
    Log::Warning("Window not found : " + description);
    return nullptr;
}

// The result is a separate list, so a caller may close windows while walking it without disturbing
// PopupsList. The pointers do not own the windows.
std::vector<PopUpsController*> GuiController::GetAllPopUps() const {
    std::vector<PopUpsController*> out;
    for (const auto& w : PopupsList)
        if (PopUpsController* p = w.get()) out.push_back(p);
    return out;
}

// The const queries cannot call this, so they test each weak reference themselves.
void GuiController::Prune() {
    std::erase_if(PopupsList, [](const Weak<PopUpsController>& w) { return !w; });
}

bool GuiController::HasNoPopUp() const {
    // A window destroyed some other way (with its parent, say) no longer holds the game up.
    return std::none_of(PopupsList.begin(), PopupsList.end(),
                        [](const Weak<PopUpsController>& w) { return bool(w); });
}

void GuiController::SetControlActivity(bool activity) {
    PopUpsController::SetControlsInteractable(gameObject(), activity);
}

// ---------------------------------------------------------------------------------------------------
// Message boxes

WarningMessController* GuiController::CreateMessage(const Template& prefab, const std::string& caption,
                                                    const std::string& message, Callback yesCallBack,
                                                    Callback cancelCallBack, Callback noCallBack) {
    if (!prefab) return nullptr;
    PopUpsController* window = CreateWindow(prefab, gameObject(), nullptr);
    // A cast of null gives null, so this one check covers both a window that could not be made and
    // one of another type.
    auto* box = dynamic_cast<WarningMessController*>(window);
    if (!box) {
        if (window) {
            Log::Warning("Message template without a message box : " + prefab.name);
            // CreateWindow has already listed this window, so it must be unlisted as well as
            // destroyed.
            CloseBookkeeping(window);
        }
        return nullptr;
    }
    box->SetControlActivity(false);
    // The flags are taken before the callbacks are moved into the lambda below. A moved-from
    // std::function has no dependable state, so testing it later could hide buttons that were
    // asked for.
    const bool yes = static_cast<bool>(yesCallBack), cancel = static_cast<bool>(cancelCallBack),
               no = static_cast<bool>(noCallBack);
    box->PopUpInit(nullptr, [gui = Weak<GuiController>(this), y = std::move(yesCallBack),
                             c = std::move(cancelCallBack), n = std::move(noCallBack)](PopUpsController* w) {
        if (GuiController* g = gui.get()) g->CloseBookkeeping(w);
        // At most one callback runs, and None runs nothing. This read follows CloseBookkeeping, so
        // it relies on the box staying readable after Destroy until this callback returns.
        switch (static_cast<WarningMessController*>(w)->Answer) {
            case MessageAnswer::Yes:
                if (y) y();
                break;
            case MessageAnswer::Cancel:
                if (c) c();
                break;
            case MessageAnswer::No:
                if (n) n();
                break;
            case MessageAnswer::None:
                break;
        }
    });
    // The text and the button flags are set before the box is shown, so it never appears with the
    // template's own content.
    box->SetMessage(caption, message, yes, cancel, no);
    box->ShowWindow();
    return box;
}

WarningMessController* GuiController::ShowMessage(const std::string& caption, const std::string& message,
                                                  float showTime, Callback completeCallBack) {
    return ShowMessage(MessageWindowPrefab, caption, message, showTime, std::move(completeCallBack));
}

WarningMessController* GuiController::ShowMessage(const Template& prefab, const std::string& caption,
                                                  const std::string& message, float showTime,
                                                  Callback completeCallBack) {
    WarningMessController* box = CreateMessage(prefab, caption, message, nullptr, nullptr, nullptr);
    // With three null callbacks the box has no buttons and its Answer handler has nothing to run,
    // so completion is handed to CloseWindow instead. If the box could not be made,
    // completeCallBack is dropped uncalled and null is returned.
    if (box) box->CloseWindow(showTime, std::move(completeCallBack));
    return box;
}

namespace {
// CreateMessage shows a button only for a non-empty callback, so an empty one is swapped for a
// lambda that does nothing. ShowMessageWithYesNoButton with two empty callbacks thus yields yes =
// true, cancel = false, no = true.
GuiController::Callback OrClose(GuiController::Callback cb) {
    if (cb) return cb;
    return [] {};
}
}  // namespace

WarningMessController* GuiController::ShowMessageWithCloseButton(const std::string& caption,
                                                                 const std::string& message,
                                                                 Callback cancelCallBack) {
    // Yes and No are passed as null and not through OrClose, which is what keeps those two buttons
    // off.
    return CreateMessage(MessageWindowPrefab, caption, message, nullptr, OrClose(std::move(cancelCallBack)),
                         nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesCloseButton(const std::string& caption,
                                                                    const std::string& message,
                                                                    Callback yesCallBack,
                                                                    Callback cancelCallBack) {
    return CreateMessage(MessageWindowPrefab, caption, message, OrClose(std::move(yesCallBack)),
                         OrClose(std::move(cancelCallBack)), nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesNoButton(const std::string& caption,
                                                                 const std::string& message,
                                                                 Callback yesCallBack, Callback noCallBack) {
    return CreateMessage(MessageWindowPrefab, caption, message, OrClose(std::move(yesCallBack)), nullptr,
                         OrClose(std::move(noCallBack)));
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(const std::string& caption,
                                                                      const std::string& message,
                                                                      Callback yesCallBack,
                                                                      Callback cancelCallBack,
                                                                      Callback noCallBack) {
    return ShowMessageWithYesNoCloseButton(MessageWindowPrefab, caption, message, std::move(yesCallBack),
                                           std::move(cancelCallBack), std::move(noCallBack));
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(
    const Template& prefab, const std::string& caption, const std::string& message, Callback yesCallBack,
    Callback cancelCallBack, Callback noCallBack) {
    return CreateMessage(prefab, caption, message, OrClose(std::move(yesCallBack)),
                         OrClose(std::move(cancelCallBack)), OrClose(std::move(noCallBack)));
}

// ---------------------------------------------------------------------------------------------------
// The seam

void GuiController::Seam::ShowMessage(const std::string& caption, const std::string& message, float showTime,
                                      std::function<void()> completeCallBack) {
    // The interface returns nothing, so the box is not handed back and a failure to make it shows
    // only in the log, if at all.
    owner_.ShowMessage(caption, message, showTime, std::move(completeCallBack));
}

void GuiController::Seam::ShowMessage(const Template& prefab, const std::string& caption,
                                      const std::string& message, float showTime,
                                      std::function<void()> completeCallBack) {
    owner_.ShowMessage(prefab, caption, message, showTime, std::move(completeCallBack));
}

void GuiController::Seam::ShowPopUp(const Template& prefab) {
    owner_.ShowPopUp(prefab);
}

bool GuiController::Seam::HasNoPopUp() const {
    return owner_.HasNoPopUp();
}

bool GuiController::Seam::HasPopUpWindow(const std::string& description) const {
    // Uses FindOpen rather than GetPopUpWindowByDescription, so a "no" answer does not log a
    // warning.
    return owner_.FindOpen(description) != nullptr;
}

}  // namespace Norq
