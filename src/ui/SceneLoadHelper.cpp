/*
 * Passes scene indexes to the scene loader, at once or after autoLoadDelay seconds; without a
 * loader the request is dropped.
 */
#include "ui/SceneLoadHelper.h"

#include <algorithm>

namespace Norq {

void SceneLoadHelper::OnValidate() {
    autoLoadDelay = std::max(0.0f, autoLoadDelay);
    // The lowest index is -1, which loads scene 0.
    autoLoadSceneIndex = std::max(-1, autoLoadSceneIndex);
}

void SceneLoadHelper::Start() {
    if (autoLoad) StartCoroutine(AutoLoadC());
}

Routine SceneLoadHelper::AutoLoadC() {
    co_await WaitForSeconds{autoLoadDelay};
    LoadSceneByIndex(autoLoadSceneIndex);
}

void SceneLoadHelper::LoadSceneByIndex(int scene) {
    if (SceneLoader* loader = SL()) loader->LoadScene(scene + 1);
}

}  // namespace Norq
