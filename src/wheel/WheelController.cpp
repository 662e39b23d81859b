/*
 * Runs a spin from the draw to the shown prize. Update redraws rand_ each frame; StartSpin copies
 * it to nextSector_, reports the prize and hands over to RotateWheel, which chains wind-up, main
 * turn and settle-back in the sequence held by tS_. While tS_ is set a spin is running and further
 * starts are ignored. Turning goes through SetBody, where bodyAngle_ is the master angle and
 * sector i is under the pointer at i * sectorAngleDeg_. CollectSectors has to run before a sector
 * is drawn or an angle computed, as Start does.
 */
#include "wheel/WheelController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/SoundMaster.h"
#include "util/SimpleTween.h"
#include "wheel/ArrowBeviour.h"
#include "wheel/PointerAnimator.h"
#include "wheel/Sector.h"
#include "wheel/SpinButton.h"

namespace NorqFW {

using namespace Norq;

namespace {
const char* BoolText(bool v) { return v ? "True" : "False"; }

double Wrap360(double a) {
    // fmod keeps the sign of its input, so -90 comes out as -90 and is then lifted to 270.
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
}  // namespace

void WheelController::CollectSectors() {
    sectors_.clear();
    for (Sector* s : gameObject()->GetComponentsInChildren<Sector>(true)) sectors_.emplace_back(s);
    sectorsCount_ = static_cast<std::int32_t>(sectors_.size());
    // Without sectors the angles keep their last values, so SectorUnderPointer tests sectorsCount_
    // before it divides.
    if (sectorsCount_ > 0) {
        sectorAngleDeg_ = 360.0f / static_cast<float>(sectorsCount_);
        sectorAngleRad_ = sectorAngleDeg_ * 0.017453292f;
    }
}

void WheelController::Start() {
    CollectSectors();
    if (debug) Log::Info("sectorsCount: " + std::to_string(sectorsCount_));
    StopPointer();
    SetLamps(lampsFlashAtStart);
    UpdateRand();
    audioSource_ = GetComponent<AudioSource>();
    if (SpinButton* b = spinButton.get()) Listen(b->clickEvent, [this] { StartSpin(); });
    if (GameObject* body = Reel.get()) bodyAngle_ = body->transform.localEulerAngles().z;
}

void WheelController::OnDestroy() {
    if (tS_) tS_->Break();
    tS_.reset();
}

void WheelController::UpdateRand() {
    rand_ = Random::Range(0, std::max<std::int32_t>(0, sectorsCount_));
}

void WheelController::Validate() {
    rotDirF_ = rotDir == RotDir::ClockWise ? -1.0f : 1.0f;
    mainRotTime = std::max(0.1f, mainRotTime);
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    spinStartDelay = std::max(0.0f, spinStartDelay);
    // At least one full turn keeps a clockwise spin going forwards: from sector 0 to 7 of 8 the
    // angle is -315, and 360 more makes 45.
    spinSpeedMultiplier = std::max<std::int32_t>(1, spinSpeedMultiplier);
    if (simulate) {
        // simPos is limited by the sector count, so that is brought up to date first; with no
        // sectors simPos becomes 0.
        CollectSectors();
        simPos = std::clamp<std::int32_t>(simPos, 0, std::max<std::int32_t>(0, sectorsCount_ - 1));
    }
}

// Body angles grow by one sector step per index. With 8 sectors, counterclockwise from 6 to 2
// gives 45 * (8 - 4) = 180, taking the body from 270 to 450, which is 90. The same sector drawn
// again gives 360, a whole extra turn rather than none.
float WheelController::GetAngleToNextSector(std::int32_t current, std::int32_t target) const {
    const float d = sectorAngleDeg_;
    const float n = static_cast<float>(sectorsCount_);
    if (current < target) return rotDirF_ * static_cast<float>(target - current) * d;
    return d * (n - rotDirF_ * static_cast<float>(current - target));
}

Sector* WheelController::SectorAt(std::int32_t i) const {
    if (i < 0 || i >= static_cast<std::int32_t>(sectors_.size())) return nullptr;
    return sectors_[static_cast<std::size_t>(i)].get();
}

std::int32_t WheelController::SectorUnderPointer() const {
    if (sectorsCount_ <= 0) return 0;
    // Rounds to the nearest sector; the remainder below closes the circle, as 350 degrees with 8
    // sectors rounds to 8 and means sector 0.
    const auto k = static_cast<std::int64_t>(std::llround(Wrap360(bodyAngle_) / sectorAngleDeg_));
    return static_cast<std::int32_t>(k % sectorsCount_);
}

std::int64_t WheelController::GetWin(bool& isBigWin) const {
    isBigWin = false;
    const Sector* s = SectorAt(currSector_);
    if (!s) return 0;
    isBigWin = s->bigWin;
    return s->coins;
}

void WheelController::SetBlocked(bool blockSpin, bool blockBkgButton) {
    // The arrow blinks only on the change from blocked to free; the buttons are set on every call.
    if (blockSpin != blocked_) {
        blocked_ = blockSpin;
        if (!blocked_)
            if (ArrowBeviour* a = arrowBeviour.get()) a->Show(arrowBlinkCount, 0.1f);
    }
    SetTouchActivity(!blockSpin, !blockBkgButton);
}

void WheelController::SetTouchActivity(bool spinButtonActive, bool active) {
    Log::Info(std::string("SetTouchActivity(bool spinButtonActive, bool active)") + BoolText(spinButtonActive) +
              " : " + BoolText(active));
    if (SpinButton* b = spinButton.get()) b->interactable = spinButtonActive;
    if (UIButton* b = backGroundButton.get()) b->SetInteractable(active);
}

void WheelController::ShowSectorWin() {
    CancelSectorWin();
    if (!winSectorPrefab || !winSectorParent) return;
    winSectorBehavior_ = winSectorPrefab.Instantiate(winSectorParent.get());
}

void WheelController::CancelSectorWin() {
    if (GameObject* g = winSectorBehavior_.get()) Destroy(g);
    winSectorBehavior_.reset();
}

// The pointer is enabled again only for the main turn, so wind-up and settle-back move the body
// without wobble or clicks.
void WheelController::StopPointer() {
    PointerAnimator* p = pointerAnimator.get();
    if (!p) return;
    p->speed = 0;
    p->ResetAngles();
    p->SetEnabled(false);
}

void WheelController::SetLamps(LampsFlash mode) {
    if (LampsController* l = lampsController.get()) l->lampFlash = mode;
}

float WheelController::SoundVolume(bool& soundOn) const {
    if (SoundMaster* s = SoundMaster::Instance()) {
        soundOn = s->SoundOn();
        return s->Volume();
    }
    // With no SoundMaster the wheel still sounds, at full volume.
    soundOn = true;
    return 1;
}

void WheelController::SetBody(double degrees) {
    // The transform gets a float copy and is read back only in Start, so its rounding does not
    // build up over the turn.
    bodyAngle_ = degrees;
    if (GameObject* body = Reel.get()) body->transform.SetLocalEulerAngles({0, 0, static_cast<float>(bodyAngle_)});
}

void WheelController::Turn(double degrees) {
    SetBody(bodyAngle_ + degrees);
}

void WheelController::CancelSpin() {
    CancelSectorWin();
    if (tS_) tS_->Break();
    tS_.reset();
    SimpleTween::Cancel(gameObject(), false);
    StopPointer();
    if (AudioSource* a = audioSource_.get()) a->Stop();
    // A turn broken off leaves the body between sectors: rest it on the sector it shows, so that the
    // next spin counts from there and still stops on its own draw.
    currSector_ = SectorUnderPointer();
    // For example, 8 sectors and a body stopped at 100 degrees give sector 2 and a rest at 90.
    if (sectorsCount_ > 0) SetBody(currSector_ * static_cast<double>(sectorAngleDeg_));
}

void WheelController::StartSpin(std::function<void()> completeCallBack) {
    winSector_.reset();
    if (ArrowBeviour* a = arrowBeviour.get()) a->CancelTween();
    // A start during a turn is dropped together with its callback.
    if (tS_) return;
    if (debug) Log::Info("rand: " + std::to_string(rand_));
    // Fixes the draw, since Update goes on changing rand_ while the wheel turns.
    nextSector_ = rand_;
    // Neither the end of the turn nor CancelSpin lifts this block; it lasts until SetBlocked is
    // called with false.
    SetBlocked(true, true);
    CancelSectorWin();

    bool soundOn = true;
    const float volume = SoundVolume(soundOn);
    if (AudioSource* a = audioSource_.get()) {
        a->volume = volume;
        a->Stop();
        if (spinSound && soundOn) {
            a->clip = spinSound;
            a->loop = true;
            a->Play();
        }
    }

    Validate();
    // Read after Validate, which has just limited simPos to the sectors present.
    if (simulate) nextSector_ = simPos;
    // Settled now, before the first frame of the turn.
    const Sector* drawn = SectorAt(nextSector_);
    SpinDrawnEvent(drawn ? drawn->coins : 0, drawn && drawn->bigWin);
    // A listener may have destroyed the wheel while handling the draw.
    if (!IsAlive()) return;
    RotateWheel(std::move(completeCallBack));
}

void WheelController::RotateWheel(std::function<void()> completeCallBack) {
    rotDirF_ = rotDir == RotDir::ClockWise ? -1.0f : 1.0f;
    Validate();
    SetLamps(lampsFlashDuringSpin);
    if (simulate) nextSector_ = simPos;
    const float angle = GetAngleToNextSector(currSector_, nextSector_);
    if (debug) Log::Info("next: " + std::to_string(nextSector_) + " ;angle: " + std::to_string(angle));

    GameObject* owner = gameObject();
    const Weak<WheelController> self(this);
    TweenSeq seq;
    // Each step turns the body by the change of its own value tween.
    auto step = [self, owner](float to, float time, float delay, EaseAnim ease, std::function<void(float)> turn,
                              std::function<void()> done) {
        return [=](std::function<void()> next) {
            if (!self) return;
            auto prev = std::make_shared<float>(0.0f);
            SimpleTween::Value(owner, 0.0f, to, time)
                ->SetEase(ease)
                ->SetDelay(delay)
                ->SetOnUpdate([self, prev, turn](float v) {
                    if (!self) return;
                    // Passes on the frame's change with its sign reversed, so a positive goal
                    // turns the body backwards and a negative one forwards.
                    turn(*prev - v);
                    *prev = v;
                })
                ->AddCompleteCallBack([self, done, next] {
                    if (!self) return;
                    // done runs before next: the settle-back must store currSector_ before the
                    // completion handler reads it.
                    if (done) done();
                    next();
                });
        };
    };
    auto turnBy = [this](float change) { Turn(static_cast<double>(rotDirF_) * change); };

    // Wind-up: backwards by inRotAngle.
    seq.Add(step(inRotAngle, inRotTime, spinStartDelay, EaseAnim::EaseLinear, turnBy, nullptr));
    // The main turn, with the full turns and the overshoot that the settle-back takes away again.
    seq.Add([this, step, angle](std::function<void()> next) {
        if (PointerAnimator* p = pointerAnimator.get()) {
            p->SetEnabled(true);
            p->direction = -rotDirF_;
        }
        spinSpeedMultiplier = std::max<std::int32_t>(0, spinSpeedMultiplier);
        const float travel = angle + static_cast<float>(spinSpeedMultiplier) * 360.0f;
        // Undoes the wind-up and adds the overshoot: with a travel of 540 and 5 degrees for each,
        // the steps are -5, +550 and -5, which add up to 540.
        step(-(travel + outRotAngle + inRotAngle), mainRotTime, 0, mainRotEase,
             [this](float change) {
                 const float d = rotDirF_ * change;
                 Turn(d);
                 angleSpeed_ = d;
                 if (PointerAnimator* p = pointerAnimator.get()) p->speed = std::fabs(d);
             },
             [this] {
                 angleSpeed_ = 0;
                 StopPointer();
                 SetLamps(lampsFlashEnd);
             })(std::move(next));
    });
    // Settle-back onto the target.
    seq.Add(step(outRotAngle, outRotTime, 0, EaseAnim::EaseLinear, turnBy, [this] {
        StopPointer();
        currSector_ = nextSector_;
        // The frames' steps add up to the target up to rounding; rest exactly on it.
        if (sectorsCount_ > 0) SetBody(Wrap360(currSector_ * static_cast<double>(sectorAngleDeg_)));
        bool big = false;
        const std::int64_t coins = GetWin(big);
        if (Sector* s = SectorAt(currSector_)) {
            GameObject* body = Reel.get();
            // The effects hang on the body's parent, so they do not turn with the body.
            GameObject* at = body && body->parent() ? body->parent() : gameObject();
            s->PlayHit(at, body ? body->transform.localPosition : Vector3{});
        }
        if (debug) Log::Info("Coins: " + std::to_string(coins) + " ;IsBigWin: " + BoolText(big));
    }));
    seq.OnComplete([self, completeCallBack] {
        WheelController* w = self.get();
        if (!w) return;
        // Cleared before the event and the callback, so either may start the next spin.
        w->tS_.reset();
        w->winSector_ = w->SectorAt(w->currSector_);
        w->ShowSectorWin();
        bool soundOn = true;
        const float volume = w->SoundVolume(soundOn);
        if (AudioSource* a = w->audioSource_.get()) a->Stop();
        Sector* s = w->winSector_.get();
        if (s && s->hitSound && soundOn) AudioSource::PlayOneShot(*s->hitSound, volume);
        bool big = false;
        const std::int64_t coins = w->GetWin(big);
        w->SpinResultEvent(coins, big);
        if (completeCallBack) completeCallBack();
    });
    tS_ = seq;
    seq.Start();
}

}  // namespace NorqFW
