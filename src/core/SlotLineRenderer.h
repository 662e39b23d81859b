#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineSlot.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Norq {

class LineBehavior;
class LineCreator;
class LinesController;
class RayCaster;

// Base of the payline renderers. A renderer draws its line's path as pieces (dots, segments or a
// polyline), flashes them with an alpha pulse during the win show and burns the line in briefly when
// it becomes selected. The base takes the line's cells and curve and draws nothing.
class SlotLineRenderer : public Component {
public:
    Weak<LinesController> linesController;
    Weak<LineBehavior> lineBehavior;
    std::vector<Weak<RayCaster>> rayCasters;
    Weak<LineCreator> lineCreator;
    // Shared by every line of the running engine; it only keeps consecutive win objects apart.
    struct AddSortingOrderTag;
    static constexpr EngineSlot<AddSortingOrderTag, int, 0> AddSortingOrder{};

    virtual void Create(LinesController* linesController, LineBehavior* lineBehavior);
    virtual void LineFlashing(bool) {}
    // Stops a running burn (which then does not call back) and hides the line; with burn set, starts a
    // new one that calls completeCallBack when it ends or finds its line deselected.
    virtual void LineBurn(bool, float, std::function<void()>) {}
    virtual void SetLineVisible(bool) {}

    // Steps AddSortingOrder through 1 … 10 and back to 0.
    static int GetNextAddSortingOrder();
    // The points the line is drawn through, in world space: the curve's handles when a usable line
    // creator exists, else the positions of the line's present cells.
    std::vector<Vector3> LinePoints() const;
    bool Pulsing() const { return pulseTween_ != 0; }
    bool Burning() const { return burnRoutine_ != 0 && IsRoutineRunning(burnRoutine_); }

    void OnDestroy() override;

protected:
    // Runs a repeating 1 s pulse; apply receives (cos v + 1) / 2 for v running over 0 … 2π.
    void StartPulse(std::function<void(float)> apply);
    void StopPulse();
    // Stops the running burn without calling back and gives a fresh cancel flag for the next one.
    void StopBurn();
    bool LineSelected() const;
    void StartBurn(Routine routine) { burnRoutine_ = StartCoroutine(std::move(routine)); }

    std::shared_ptr<bool> burnCancel = std::make_shared<bool>(false);

private:
    int pulseTween_ = 0;
    RoutineScheduler::Id burnRoutine_ = 0;
};

}  // namespace Norq
