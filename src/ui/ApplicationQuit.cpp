/*
 * Polls the Escape key each frame and quits the running engine when it goes down.
 */
#include "ui/ApplicationQuit.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace Norq {

void ApplicationQuit::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Quit();
}

void ApplicationQuit::Quit() {
    Log::Info("Application quit");
    Engine::Current().Quit();
}

}  // namespace Norq
