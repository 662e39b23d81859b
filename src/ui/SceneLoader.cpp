/*
 * Runs each scene load as one coroutine, AsyncLoadBeaty, which the LoadScene overloads start. It
 * opens the loading window and waits for its fade, starts the engine's load with activation held
 * back, and fills the bar in steps. Then it lets the new scene in, waits until the old one is
 * gone, closes the window and calls back. The window, slider, progress and operation are members,
 * so other code can follow a load while it runs.
 */
#include "ui/SceneLoader.h"

#include <algorithm>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/GuiFader_v2.h"

namespace Norq {

namespace {
struct SceneLoaderInstance {
    Weak<SceneLoader> instance;
};
}  // namespace

Weak<SceneLoader>& SceneLoader::InstanceSlot() {
    return Engine::Current().Service<SceneLoaderInstance>().instance;
}

void SceneLoader::Awake() {
    if (SceneLoader* other = InstanceSlot().get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = Weak<SceneLoader>(this);
}

void SceneLoader::OnDestroy() {
    // Only the registered loader clears the slot, so the end of a duplicate leaves the first one
    // in place.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

GuiController* SceneLoader::MGUI() {
    // Looked up again whenever the controller found earlier has been destroyed.
    if (!mGUI) mGUI = Weak<GuiController>(GuiController::Instance());
    return mGUI.get();
}

std::string SceneLoader::GetCurrentSceneName() {
    return Engine::Exists() ? Engine::Current().ActiveSceneName() : std::string();
}

int SceneLoader::GetCurrentSceneBuildIndex() {
    return Engine::Exists() ? Engine::Current().ActiveSceneNumber() : -1;
}

void SceneLoader::LoadScene(int scene) {
    LoadScene(scene, nullptr, nullptr);
}

void SceneLoader::LoadScene(int scene, std::function<void()> completeCallBack) {
    LoadScene(scene, nullptr, std::move(completeCallBack));
}

void SceneLoader::LoadScene(int scene, std::function<void(float)> progresUpdate,
                            std::function<void()> completeCallBack) {
    StartCoroutine(AsyncLoadBeaty(scene, std::move(progresUpdate), std::move(completeCallBack)));
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    const int number = Engine::Current().SceneNumberByName(sceneName);
    if (number < 0) {
        Log::Error("Scene not found : " + sceneName);
        return;
    }
    LoadScene(number);
}

void SceneLoader::ReLoadCurrentScene() {
    LoadScene(GetCurrentSceneBuildIndex());
}

void SceneLoader::SetBar(float value) {
    if (PSlider* s = simpleSlider.get()) s->SetFillAmount(value);
}

Routine SceneLoader::AsyncLoadBeaty(int scene, std::function<void(float)> progresUpdate,
                                    std::function<void()> completeCallBack) {
    // Vanishes with the old scene: its absence tells that the new one is in.
    const Weak<GameObject> loadController(GameObject::Create("LoadController"));
    // A guess at the bar's whole time, corrected below. The wait per step is this over 25: 0.01 s
    // at first, and between 0.008 s and 0.12 s at the limits.
    float apprLoadTime = 0.25f;
    const float apprLoadTimeMin = 0.2f;
    const float apprLoadTimeMax = 3.0f;
    const int steps = 25;
    const float iStep = 0.04f;
    float loadTime = 0;
    loadProgress = 0;
    // Shared with the fade's callback, which may outlive this sequence.
    auto fin = std::make_shared<bool>(false);

    if (LoadGroupPrefab) {
        if (GuiController* gui = MGUI()) LoadGroup = Weak<PopUpsController>(gui->ShowPopUp(LoadGroupPrefab));
    } else if (PopUpsController* placed = LoadGroup.get()) {
        // A loading window kept in the scene serves every load: it must close again each time.
        placed->open = false;
        placed->close = false;
    }
    // May be null: the load then runs without a bar or a fade.
    PopUpsController* group = LoadGroup.get();
    simpleSlider = Weak<PSlider>(group ? group->GetComponentInChildren<PSlider>(true) : nullptr);
    SetBar(loadProgress);

    if (GuiFader_v2* fader = group ? group->GetComponent<GuiFader_v2>() : nullptr)
        fader->FadeIn(0, [fin] { *fin = true; });
    else
        *fin = true;
    while (!*fin) co_await NextFrame{};

    operation_ = Engine::Current().LoadSceneAsync(scene);
    // A copy of its own keeps this sequence on its own load, whatever operation_ is set to later.
    const std::shared_ptr<AsyncOperation> op = operation_;
    // Held back so that the scene cannot switch in before the bar is full; until then a progress
    // of 0.9 counts as loaded.
    op->allowSceneActivation = false;
    double lastTime = Time::time();
    if (op->isDone && op->progress < 0.9f) {
        // The engine has no such scene (it says so in the log): stay where we are, without the bar.
        Destroy(loadController.get());
        if (PopUpsController* g = LoadGroup.get()) g->CloseWindow(g->playClose);
        co_return;
    }

    // Both must be reached: a full bar waits here for a slow load, and a finished load waits for
    // the bar. The limit is 0.99 because 25 float additions of 0.04 may not give exactly 1.
    while (loadProgress < 0.99f || op->progress < 0.9f) {
        const double now = Time::time();
        loadTime += static_cast<float>(now - lastTime);
        lastTime = now;
        loadProgress = std::clamp(loadProgress + iStep, 0.0f, 1.0f);
        SetBar(loadProgress);
        // Corrects the pace once half the guessed time has passed. At 0.25 s that is after 0.125
        // s; a load still under 0.5 then raises the guess to 0.275 s, and the step wait to 0.011
        // s.
        if (loadTime >= apprLoadTime / 2) {
            if (op->progress < 0.5f)
                apprLoadTime = std::min(apprLoadTimeMax, apprLoadTime * 1.1f);
            else if (op->progress > 0.5f)
                apprLoadTime = std::max(apprLoadTimeMin, apprLoadTime / 1.1f);
        }
        if (progresUpdate) progresUpdate(loadProgress);
        co_await WaitForSeconds{apprLoadTime / steps};
    }

    co_await WaitForSeconds{1};
    std::ostringstream line;
    line << "------------->SceneActivation -  Load time: " << loadTime;
    Log::Info(line.str());
    op->allowSceneActivation = true;

    while (loadController) co_await NextFrame{};

    // Read again, since a window that belonged to the old scene is gone by now.
    if (PopUpsController* g = LoadGroup.get()) g->CloseWindow(g->playClose);
    if (completeCallBack) completeCallBack();
}

}  // namespace Norq
