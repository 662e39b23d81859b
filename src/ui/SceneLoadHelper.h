#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"
#include "ui/SceneLoader.h"

namespace Norq {

// Starts loads through the scene loader: from a button, or by itself a while after its scene
// started. Indexes count from the lobby: index k loads scene number k + 1.
class SceneLoadHelper : public Component {
public:
    bool autoLoad = false;
    float autoLoadDelay = 0;
    int autoLoadSceneIndex = 0;

    static SceneLoader* SL() { return SceneLoader::Instance(); }

    void OnValidate() override;
    void Start() override;
    void LoadSceneByIndex(int scene);

private:
    Routine AutoLoadC();
};

}  // namespace Norq
