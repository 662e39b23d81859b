/*
 * Update shows the current value, then advances it by elapsed time; nothing real is measured. At
 * speed 1 the bar takes about 9 s to reach 0.9 and 3.3 s more to pass 1, when the scene change is
 * requested.
 */
#include "services/loader.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UISlider.h"
#include "platform/UIText.h"
#include "services/IAds.h"

namespace Norq {

// Clamped to 0 to 100 before the cast, so 1.02 reads "100 %" and -0.5 reads "0 %".
std::string loader::PercentText(float p) {
    const double scaled = std::floor(static_cast<double>(p) * 100.0);
    return std::to_string(static_cast<int>(std::clamp(scaled, 0.0, 100.0))) + " %";
}

void loader::OnValidate() {
    speed = std::max(0.0f, speed);
}

void loader::Start() {
    SetStatus("Searching for updates...");
}

void loader::SetStatus(const char* text) {
    if (GameObject* g = counter.get())
        if (auto* t = g->GetComponent<UIText>()) t->text = text;
}

void loader::Update() {
    // The last step can carry value past 1, so the display is capped.
    if (GameObject* g = percent.get())
        if (auto* t = g->GetComponent<UIText>()) t->text = PercentText(std::min(value, 1.0f));
    if (GameObject* g = progress.get())
        if (auto* s = g->GetComponent<UISlider>()) s->SetValueWithoutNotify(std::min(value, 1.0f));
    if (value > 0.8f)
        SetStatus("Finalization...");
    else if (value > 0.6f)
        SetStatus("Preparing Rewards...");
    else if (value > 0.3f)
        SetStatus("Loading resources...");

    if (value <= 1 && teste) {
        value += Time::deltaTime() * (value < 0.9f ? 0.1f : 0.03f) * speed;
    } else if (teste) {
        // Cleared first, so later frames do not request the lobby and the ad again.
        teste = false;
        Engine::Current().LoadScene(kLobbyScene);
        IAds::Instance().ShowInter();
    }
}

}  // namespace Norq
