/*
 * Collects the buttons under its object at start, switches them together, and leaves for the lobby
 * or quits.
 */
#include "spin/SlotMenuController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "spin/SlotController.h"
#include "ui/SceneLoader.h"

namespace Norq {

void SlotMenuController::Start() {
    if (!slot) slot = SlotController::CurrentSlot();
    // Emptied first, so a second Start doesn't list the same buttons twice.
    buttons.clear();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) buttons.emplace_back(b);
    SetControlActivity(controlActivity_);
}

void SlotMenuController::SetControlActivity(bool activity) {
    controlActivity_ = activity;
    // The references are weak, so a button destroyed since Start is skipped.
    for (const auto& w : buttons)
        if (UIButton* b = w.get()) b->SetInteractable(activity);
}

void SlotMenuController::Lobby_Click() {
    if (SceneLoader* loader = SceneLoader::Instance()) {
        // Without this return the scene would be requested a second time below.
        loader->LoadScene(kLobbyScene);
        return;
    }
    // A scene run without the loader (a test, a tool) still has to leave when asked.
    if (Engine::Exists() && Engine::Current().HasScene(kLobbyScene)) Engine::Current().LoadScene(kLobbyScene);
}

void SlotMenuController::Quit() {
    Log::Info("Application quit");
    if (Engine::Exists()) Engine::Current().Quit();
}

}  // namespace Norq
