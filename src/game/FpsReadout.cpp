/*
 * Places a frame-rate text on a window layer and shows or hides it by a stored setting. The holder
 * carries this component and its child carries the text and the FPS counter; Refresh switches only
 * the child.
 */
#include "game/FpsReadout.h"

#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "widgets/FPS.h"

namespace Norq {

namespace {
// Below the lobby's header and the machine's top bar, both at most 120 high, and clear of their
// right-hand buttons.
constexpr float kFromTop = 132;
constexpr float kFromRight = 14;
constexpr Vector2 kBox{250, 30};
}  // namespace

FpsReadout* FpsReadout::Add(GameObject* windowLayer) {
    // The position is that of the box's centre, hence the half sizes: 139 left of and 147 below
    // the top right corner.
    GameObject* holder = UiBuilder::Rect(windowLayer, kObjectName, {1, 1},
                                         {-kFromRight - kBox.x / 2, -kFromTop - kBox.y / 2}, kBox);
    UIText* text = UiBuilder::Text(holder, "text", FPS::Format(1.0f / 60), 22, {0.5f, 0.5f}, {0, 0}, kBox,
                                   TextAnchor::MiddleRight, Color::white());
    text->raycastTarget = false;
    text->wrap = false;
    text->outlineWidth = 2;
    text->outlineColor = UiBuilder::kOutline;
    auto* fps = text->gameObject()->AddComponent<FPS>();
    fps->fpsText = Weak<UIText>(text);
    fps->deltaTime = 1.0f / 60;
    auto* readout = holder->AddComponent<FpsReadout>();
    readout->Refresh();
    return readout;
}

bool FpsReadout::Shown() { return SettingsStore::GetInt(kShowKey, 0) != 0; }

void FpsReadout::SetShown(bool on) {
    SettingsStore::SetInt(kShowKey, on ? 1 : 0);
    // The choice is stored first because Refresh reads it back. Without a readout in the scene,
    // the next Add picks it up.
    if (GameObject* g = GameObject::Find(kObjectName))
        if (auto* readout = g->GetComponent<FpsReadout>()) readout->Refresh();
}

void FpsReadout::Refresh() {
    // The name must match the one Add gives the child.
    if (GameObject* text = gameObject()->FindChild("text")) text->SetActive(Shown());
}

}  // namespace Norq
