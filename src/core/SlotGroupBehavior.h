#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SlotIcon.h"
#include "core/math/Triple.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "util/EaseAnim.h"

namespace Norq {

class RayCaster;
class ReelMachine;
class SlotSymbol;
class TweenSeq;

// One reel: a cylinder of symbol cells turning about its horizontal axis. The cylinder has fewer
// cells than the strip has positions, so it works as a tape: cells about to come into view at the top
// are re-skinned with the next strip symbols. A resting reel at position p shows strip positions
// p, p + 1, ... from the bottom window row up.
class SlotGroupBehavior : public Component {
public:
    // Configuration.
    std::vector<int> symbOrder;
    // Window cells, top row first.
    std::vector<Weak<RayCaster>> rayCasters;
    float addRotateTime = 0;
    float spinStartDelay = 0;
    int spinStartRandomize = 0;
    int spinSpeedMultiplier = 1;
    bool randomStartPosition = false;
    float tileSizeY = 3.13f;
    float gapY = 0.35f;
    bool baseLink = false;
    bool simulate = false;
    int simPos = 0;
    bool debugreel = false;
    std::string orderJsonString;
    // Played through the sound manager each time the reel comes to rest (asset name; empty: none).
    std::string stopSound;
    // Applied to the reel's own start delay and extra rotation time (the machine passes the phase
    // times already scaled); below 1 for a faster machine.
    float timeScale = 1;

    // Run-time state.
    float anglePerTileDeg = 0;
    float anglePerTileRad = 0;
    Weak<GameObject> TilesGroup;
    std::vector<Weak<SlotSymbol>> slotSymbols;
    std::vector<SlotIconPtr> sprites;
    int tileCount = 0;
    int windowSize = 0;
    int topSector = 0;
    int tempSectors = 0;
    int lastChanged = -1;
    int next = 0;
    std::shared_ptr<TweenSeq> tS;
    Weak<ReelMachine> controller;
    int NextOrderPosition = 0;
    int CurrOrderPosition = 0;
    std::vector<float> SymbProbabilities;
    std::vector<Triple> triples;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

    int Length() const { return static_cast<int>(symbOrder.size()); }
    float Radius() const;

    void CreateSlotCylinder(const std::vector<SlotIconPtr>& sprites, int tileCount,
                            const Template& tilePrefab);
    // One spin to nextOrderPosition (-1: keep turning whole revolutions until a stop is set).
    // mainRotateTimeRandomize is a fraction (0.1 = 10 %).
    void NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType,
                                float mainRotTime, float mainRotateTimeRandomize, float inRotTime,
                                float outRotTime, float inRotAngle, float outRotAngle, int nextOrderPosition,
                                std::function<void()> rotCallBack);
    void RecurRotation(float rotTime, std::function<void()> completeCallBack);
    float GetAngleToNextSymb(int nextOrderPosition) const;
    int GetNextSymb();
    void WrapSymbolTape(float dA);
    void CancelRotation();
    // Brings a turning reel to rest at once on the stop it was sent to: the running phase jumps to its
    // end, the rest of the spin happens in this call, and the reel lands (sound and callback) once, as
    // if it had stopped by itself. False (nothing changed) at rest or while the stop is not set yet.
    bool ForceStop();
    // From the start of a spin until the reel has landed (or its rotation was cancelled).
    bool Turning() const { return turning_; }
    void SetNextOrder(int r) {
        if (NextOrderPosition == -1) NextOrderPosition = r;
    }

    int GetRaycasterIndex(const RayCaster* rC) const;
    bool HasSymbolInAnyRayCaster(int symbID, std::vector<SlotSymbol*>& slotSymbolsWithId) const;
    std::vector<float> GetReelSymbHitPropabilities(const std::vector<SlotIconPtr>& symbols) const;
    // The symbol id a resting reel shows in window cell k (0 = top).
    int WindowSymbolId(int k) const;

    void CreateTriples();
    Triple GetRandomTriple() const;

    void SetDefaultChildRaycasters();
    std::string CheckRaycasters() const;
    std::string OrderTostring() const;
    std::string OrderToJsonString() const;
    void SetOrderFromJson();
    void SignTopSymbol(int top);

    void StartSpinEventHandler() {}
    void EndSpinEventHandler() {}

    // How far the cylinder has turned since it was built, in degrees.
    double TilesAngle() const { return tilesAngle_; }
    // How fast a cell on the drum's rim moved over the last frame, in world units per second: the chord
    // the drum's angle swept, at the reel's scale. Worked out once a frame, for all its cells; 0 in the
    // first frame it is asked after a pause.
    float RimSpeed();

private:
    void TurnTiles(double degrees);
    // One phase of a spin: a tween of the value from `from` to `to`, or, once the reel is being brought
    // to rest, the end value and the completion at once.
    void Phase(float from, float to, float time, float delay, EaseAnim ease,
               std::function<void(float)> onUpdate, std::function<void()> onComplete);
    void SkinCell(int cell, int stripIndex);
    static std::string CellName(int h);

    double tilesAngle_ = 0;
    std::int64_t rimFrame_ = -2;
    double rimAngle_ = 0;
    float rimSpeed_ = 0;
    bool turning_ = false;
    bool forced_ = false;
};

}  // namespace Norq
