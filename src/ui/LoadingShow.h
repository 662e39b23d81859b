#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIText.h"
#include "ui/PSlider.h"

namespace Norq {

// Keeps a loading window moving, so that a wait never looks like a hang: the label's dots run while
// the bar fills, and once the bar is full (the short wait before the new scene comes in) the label
// says so and the pictures hop one after another.
class LoadingShow : public Component {
public:
    Weak<PSlider> bar;
    Weak<UIText> label;
    std::vector<Weak<GameObject>> pictures;
    std::string loadingText = "LOADING";
    std::string readyText = "GET READY!";
    // Seconds per dot, and per hop of the whole row of pictures.
    float dotTime = 0.25f;
    float hopTime = 0.6f;

    void Update() override;

private:
    float time_ = 0;
};

}  // namespace Norq
