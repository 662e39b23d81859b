#pragma once

#include "platform/Component.h"

namespace Norq {

class GameObject;

// The frame-rate readout the player switches on in the settings window. Every scene's window layer
// carries one in its top-right corner, under the header; it shows while the stored choice is on.
class FpsReadout : public Component {
public:
    static constexpr const char* kShowKey = "show_fps";
    static constexpr const char* kObjectName = "FPS readout";

    // Adds the readout to a scene's window layer.
    static FpsReadout* Add(GameObject* windowLayer);
    // The stored choice (off for a new player).
    static bool Shown();
    // Stores the choice and shows or hides the scene's readout at once.
    static void SetShown(bool on);

    void Start() override { Refresh(); }
    // Shows the text (and runs its frame-rate count) while the choice is on.
    void Refresh();
};

}  // namespace Norq
