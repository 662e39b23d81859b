#pragma once
#include "platform/Component.h"

namespace Norq {

// Leaves the game when the back key goes down (placed where back means leave, like the lobby).
class ApplicationQuit : public Component {
public:
    void Update() override;
    void Quit();
};

}  // namespace Norq
