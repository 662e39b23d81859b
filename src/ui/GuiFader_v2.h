#pragma once
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/UIRect.h"
#include "ui/FaderObject.h"
#include "util/EaseAnim.h"

namespace Norq {

// Window designers store these numbers, so they never change.
enum class WinAnimType : std::int32_t { AlphaFade = 0, Move = 1, Scale = 2 };
enum class Position : std::int32_t {
    LeftMiddleOut = 0,
    RightMiddleOut = 1,
    MiddleBottomOut = 2,
    MiddleTopOut = 3,
    LeftMiddleIn = 4,
    RightMiddleIn = 5,
    MiddleBottomIn = 6,
    MiddleTopIn = 7,
    CustomPosition = 8,
    AsIs = 9,
    Center = 10,
};
enum class ScaleType : std::int32_t {
    CenterXY = 0,
    CenterX = 1,
    CenterY = 2,
    Top = 3,
    Bottom = 4,
    Left = 5,
    Right = 6
};

struct FadeAnim {
    float time = 0.2f;
};

struct MoveAnim {
    Position toPosition = Position::AsIs;
    float time = 0.2f;
    Vector3 customPosition{};
    bool useMask = false;
};

struct ScaleAnim {
    ScaleType scaleType = ScaleType::CenterXY;
    float time = 0.2f;
};

// How a window comes in and goes out. Unset fields keep their zero values, so a window that says
// nothing fades in and out, is placed LeftMiddleOut and eases linearly.
struct WindowOpions {
    WinAnimType inAnim = WinAnimType::AlphaFade;
    WinAnimType outAnim = WinAnimType::AlphaFade;
    MoveAnim inMoveAnim{Position::LeftMiddleOut, 0, {}, false};
    MoveAnim outMoveAnim{Position::LeftMiddleOut, 0, {}, false};
    ScaleAnim inScaleAnim{ScaleType::CenterXY, 0};
    ScaleAnim outScaleAnim{ScaleType::CenterXY, 0};
    FadeAnim inFadeAnim{0.2f};
    FadeAnim outFadeAnim{0.2f};
    Position instantiatePosition = Position::LeftMiddleOut;
    Vector2 position{};
    EaseAnim inEase = EaseAnim::EaseLinear;
    EaseAnim outEase = EaseAnim::EaseLinear;

    WindowOpions() = default;
    WindowOpions(const MoveAnim& in, const MoveAnim& out);
    WindowOpions(const ScaleAnim& in, const ScaleAnim& out);
    WindowOpions(const FadeAnim& in, const FadeAnim& out);
};

// The corners of a rectangle on the screen: L, B, R, T in screen points, and its depth.
struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0, z = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    Vector3 center() const { return {(left + right) * 0.5f, (bottom + top) * 0.5f, z}; }
};

// Brings a window's panel in and takes it out: a fade of every element, a move from or to an edge,
// or a scale about the centre or an edge, each on the tween engine and on the window's own object,
// so that a window destroyed meanwhile simply stops.
class GuiFader_v2 : public Component {
public:
    WindowOpions winOptions;
    // The full-screen shade behind the dialog, the dialog itself and an optional move target.
    Weak<UIRect> backGround;
    Weak<UIRect> guiPanel;
    Weak<UIRect> guiMask;
    Event<> completeCallback_in;
    Event<> completeCallback_out;
    bool initialised = false;
    FaderObjectsRec fObjectR;
    Vector3 startPosition{};

    void FadeIn(float tweenDelay, std::function<void()> completeCallBack);
    void FadeOut(float tweenDelay, std::function<void()> completeCallBack);
    void SetInitState();
    void OnDestroy() override;

    // Where a panel of the given size goes for a placement inside the window box; `current` is kept
    // for AsIs and gives the depth of the other places (CustomPosition lies at depth 0).
    static Vector3 PlacementCenter(Position position, const ScreenBox& window, float panelWidth,
                                   float panelHeight, Vector3 current, Vector2 custom);
    // The element's rectangle on the screen (a plain object spans its parent's rectangle).
    static ScreenBox BoxOf(const GameObject* object);
    // Moves an element so that the centre of its rectangle sits at the screen point.
    static void SetScreenCenter(UIRect& rect, Vector3 center);
    // The local position that puts the centre of the element's rectangle at the screen point.
    static Vector3 LocalPositionForCenter(const UIRect& rect, Vector3 center);

private:
    void Initialise();
    Vector3 MoveTarget(const MoveAnim& anim) const;
    void AlphaIn(float time, float delay, std::function<void()> done);
    void AlphaOut(float time, float delay, std::function<void()> done);
    void MoveIn(const MoveAnim& anim, float delay, std::function<void()> done);
    void MoveOut(const MoveAnim& anim, float delay, std::function<void()> done);
    void ScaleIn(const ScaleAnim& anim, float delay, std::function<void()> done);
    void ScaleOut(const ScaleAnim& anim, float delay, std::function<void()> done);
    void TweenScale(ScaleType type, Vector3 from, Vector3 to, Vector3 full, float time, float delay,
                    EaseAnim ease, std::function<void()> end);
    void FinishIn(const std::function<void()>& done);
    void FinishOut(const std::function<void()>& done);
    void DeactivatePanel();
};

}  // namespace Norq
