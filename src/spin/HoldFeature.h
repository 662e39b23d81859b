#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

class SceneButton;
class SlotControls;
class TextMesh;

// The reel hold: one toggle button per reel, at most maxHold of them held at once (a new hold beyond
// that lets go of the oldest). Held reels keep their symbols through the next spin, and every held
// reel raises the multiplier the controls put on the total bet. Wins are not multiplied by it.
class HoldFeature : public Component {
public:
    std::vector<Weak<TextMesh>> multiplierText;
    // In reel order.
    std::vector<Weak<SceneButton>> holdButtons;
    int maxHold = 2;
    int betMultiplier_1 = 2;
    int betMultiplier_2 = 4;
    int betMultiplier_3 = 6;
    int betMultiplier_4 = 8;
    // Found among the parents at start: while its reels turn or a show runs, the toggles rest.
    Weak<SlotControls> controls;

    // (new multiplier), after every click of a hold button.
    Event<int> ChangeBetMultiplierEvent;

    int Length() const { return static_cast<int>(holdButtons.size()); }
    int GetMultiplier() const;
    const std::vector<bool>& GetHoldReels() const { return holdReels_; }
    // The held buttons, oldest first.
    std::vector<SceneButton*> Pressed() const;

    void Start() override;
    void Update() override;
    // After the button has toggled its own pressed state.
    void ClickEvenHandler(SceneButton* button);
    // What a tap on the reel's toggle does, for players without a touch (headless sessions).
    void Toggle(int reel);

private:
    void ShowMultiplier();
    std::vector<Weak<SceneButton>> pressed_;
    std::vector<bool> holdReels_;
    int multiplier_ = 1;
    bool started_ = false;
};

}  // namespace Norq
