#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/UIButton.h"
#include "ui/LampsController.h"
#include "ui/LampsFlash.h"
#include "util/EaseAnim.h"
#include "util/TweenSeq.h"


namespace NorqFW {

class ArrowBeviour;
class PointerAnimator;
class Sector;
class SpinButton;

enum class RotDir : std::int32_t { Counter = 0, ClockWise = 1 };

// The fortune wheel. Each frame it draws a sector uniformly at random; a spin takes the sector drawn at
// the moment it starts, whatever the amounts, and turns the body there: a short wind-up backwards, a
// long eased turn with full extra turns that overshoots a little, and a settle-back that ends with the
// drawn sector exactly under the pointer (the pointer stands at the top, the sectors run clockwise from
// it).
//
// The prize is known, and must be paid, at the draw: SpinDrawnEvent carries it as the spin starts, so
// whoever pays it settles it then (a game killed while the wheel turns keeps the prize, and the end of
// the turn pays nothing twice). SpinResultEvent reports the same prize when the turn ends, for the show.
class WheelController : public Norq::Component {
public:
    Norq::Weak<Norq::GameObject> Reel;
    Norq::Weak<PointerAnimator> pointerAnimator;
    Norq::Weak<Norq::LampsController> lampsController;
    Norq::Weak<SpinButton> spinButton;
    Norq::Weak<ArrowBeviour> arrowBeviour;
    Norq::Template winSectorPrefab;
    Norq::Weak<Norq::GameObject> winSectorParent;
    float inRotTime = 0.2f;
    float inRotAngle = 5;
    float mainRotTime = 1;
    Norq::EaseAnim mainRotEase = Norq::EaseAnim::EaseLinear;
    float outRotTime = 0.2f;
    float outRotAngle = 5;
    float spinStartDelay = 0;
    std::int32_t spinSpeedMultiplier = 1;
    RotDir rotDir = RotDir::Counter;
    Norq::LampsFlash lampsFlashAtStart = Norq::LampsFlash::Random;
    Norq::LampsFlash lampsFlashDuringSpin = Norq::LampsFlash::Sequence;
    Norq::LampsFlash lampsFlashEnd = Norq::LampsFlash::All;
    std::int32_t arrowBlinkCount = 2;
    Norq::AudioClipPtr spinSound;
    bool simulate = false;
    std::int32_t simPos = 0;
    bool debug = false;
    Norq::Weak<Norq::UIButton> backGroundButton;

    // (coins, big win) of the sector drawn, as the spin starts: settle the prize here.
    Norq::Event<std::int64_t, bool> SpinDrawnEvent;
    // (coins, big win) of the sector under the pointer when the turn has ended.
    Norq::Event<std::int64_t, bool> SpinResultEvent;

    Norq::UIButton* BackGroundButton() const { return backGroundButton.get(); }
    Sector* WinSector() const { return winSector_.get(); }
    bool Blocked() const { return blocked_; }
    bool Spinning() const { return tS_.has_value(); }
    std::int32_t Rand() const { return rand_; }
    std::int32_t SectorsCount() const { return sectorsCount_; }
    std::int32_t CurrSector() const { return currSector_; }
    std::int32_t NextSector() const { return nextSector_; }
    float SectorAngleDeg() const { return sectorAngleDeg_; }
    float SectorAngleRad() const { return sectorAngleRad_; }
    float AngleSpeed() const { return angleSpeed_; }
    float RotDirF() const { return rotDirF_; }
    const std::vector<Norq::Weak<Sector>>& Sectors() const { return sectors_; }
    // The body's turn in degrees (counterclockwise), and the sector that turn puts under the pointer.
    double BodyAngle() const { return bodyAngle_; }
    std::int32_t SectorUnderPointer() const;

    void Start() override;
    void Update() override { UpdateRand(); }
    void OnValidate() override { Validate(); }
    void OnDestroy() override;

    void StartSpin(std::function<void()> completeCallBack);
    void StartSpin() { StartSpin(nullptr); }
    void SetBlocked(bool blockSpin, bool blockBkgButton);
    void SetTouchActivity(bool spinButtonActive, bool active);
    void CancelSpin();
    std::int64_t GetWin(bool& isBigWin) const;
    void UpdateRand();
    void ShowSectorWin();
    void CancelSectorWin();
    void Validate();
    // The turn from sector current to sector target before the full turns are added; it keeps the
    // direction's sign, so that rotDirF times it brings the target under the pointer.
    float GetAngleToNextSector(std::int32_t current, std::int32_t target) const;
    // Collects the sectors under the wheel and their angles.
    void CollectSectors();

private:
    void RotateWheel(std::function<void()> completeCallBack);
    void Turn(double degrees);
    void SetBody(double degrees);
    void StopPointer();
    void SetLamps(Norq::LampsFlash mode);
    float SoundVolume(bool& soundOn) const;
    Sector* SectorAt(std::int32_t i) const;

    bool blocked_ = false;
    Norq::Weak<Sector> winSector_;
    std::vector<Norq::Weak<Sector>> sectors_;
    std::int32_t rand_ = 0;
    std::int32_t sectorsCount_ = 0;
    float angleSpeed_ = 0;
    float sectorAngleRad_ = 0, sectorAngleDeg_ = 0;
    std::int32_t currSector_ = 0;
    std::int32_t nextSector_ = 0;
    std::optional<Norq::TweenSeq> tS_;
    Norq::Weak<Norq::AudioSource> audioSource_;
    float rotDirF_ = 1;
    // The highlight made from winSectorPrefab.
    Norq::Weak<Norq::GameObject> winSectorBehavior_;
    double bodyAngle_ = 0;
};

}  // namespace NorqFW
