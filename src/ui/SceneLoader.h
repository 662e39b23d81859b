#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "ui/GuiController.h"
#include "ui/PSlider.h"
#include "ui/PopUpsController.h"

namespace Norq {

// Loads scenes behind a loading window whose bar fills in 25 paced steps: slower (up to 3 s for the
// bar) while the engine has loaded less than half, faster (down to 0.2 s) once it is past half,
// then a second at the full bar before the new scene is switched in. The loader lives across scene
// loads (its object carries DontDestroyObj); the first one is the instance, later ones remove their
// objects.
class SceneLoader : public Component {
public:
    Template LoadGroupPrefab;
    float loadProgress = 0;
    Weak<GuiController> mGUI;
    Weak<PopUpsController> LoadGroup;
    Weak<PSlider> simpleSlider;

    static SceneLoader* Instance() { return InstanceSlot().get(); }
    GuiController* MGUI();

    void Awake() override;
    void OnDestroy() override;

    void LoadScene(int scene);
    void LoadScene(int scene, std::function<void()> completeCallBack);
    void LoadScene(int scene, std::function<void(float)> progresUpdate,
                   std::function<void()> completeCallBack);
    // An unknown name is reported in the log and loads nothing.
    void LoadScene(const std::string& sceneName);
    void ReLoadCurrentScene();

    static std::string GetCurrentSceneName();
    static int GetCurrentSceneBuildIndex();

    Routine AsyncLoadBeaty(int scene, std::function<void(float)> progresUpdate,
                           std::function<void()> completeCallBack);

    // The engine's load of the sequence that runs (null before its load has started).
    const std::shared_ptr<AsyncOperation>& CurrentOperation() const { return operation_; }

private:
    void SetBar(float value);

    // The running engine's one SceneLoader.
    static Weak<SceneLoader>& InstanceSlot();
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace Norq
