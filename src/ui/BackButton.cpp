/*
 * Handles the back key for the whole engine through a single registered instance. Awake claims the
 * slot, Update polls the key and OnDestroy frees the slot.
 */
#include "ui/BackButton.h"

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace Norq {

namespace {
struct BackButtonInstance {
    Weak<BackButton> instance;
};
}  // namespace

Weak<BackButton>& BackButton::InstanceSlot() {
    return Engine::Current().Service<BackButtonInstance>().instance;
}

void BackButton::Awake() {
    // A second button destroys its own object and leaves the first one registered.
    if (BackButton* other = InstanceSlot().get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = Weak<BackButton>(this);
}

void BackButton::OnDestroy() {
    // Checked because a rejected duplicate is destroyed too and must not clear the slot of the
    // first.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void BackButton::Start() {
    // Read once: if defaultBehavior is switched on later, Update ignores the key without quitting.
    platformLeaves_ = defaultBehavior;
}

void BackButton::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    Engine& engine = Engine::Current();
    if (defaultBehavior) {
        if (platformLeaves_) engine.Quit();
        return;
    }
    if (Application::platform() != "Android" && !desktopBackKey) return;
    if (engine.ActiveSceneNumber() != 0)
        engine.LoadScene(1);
    else
        engine.Quit();
}

}  // namespace Norq
