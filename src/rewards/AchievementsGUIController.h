#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UIImage.h"

namespace Norq {

// The flag on the menu button that shows while an achievement's reward waits to be taken.
class AchievementsGUIController : public Component {
public:
    Weak<UIImage> actionFlagImage;

    void Refresh(bool haveTarget);

    void Start() override;

private:
    Routine StartC();
};

}  // namespace Norq
