#pragma once
#include <cstdint>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

// The root of an interface tree: its elements are laid out on the 1280x720 logical screen and drawn
// after the world, canvas by canvas in rising sortingOrder (then in the order they came to life),
// each tree in hierarchy order (children over their parents). A canvas inside another canvas is
// part of the outer one's tree.
//
// Overlay canvases sit in front of the world. A camera canvas stands planeDistance in front of its
// camera: only that distance differs (it tells how deep the canvas lies for touches in the world).
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Weak<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // The distance in front of the main camera at which this canvas's elements lie (0 for overlay).
    float distanceFromCamera() const;
    bool isRootCanvas() const;
    std::uint64_t sequence() const { return sequence_; }

    // Enabled root canvases on active objects, in drawing order.
    static std::vector<Canvas*> RootCanvases();

private:
    bool registered_ = false;
    std::uint64_t sequence_ = 0;
};

}  // namespace Norq
