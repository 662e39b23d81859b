/*
 * Builds a reel as a drum of symbol cells around the x axis and spins it to a stop on its symbol
 * strip. The strip may be longer than the drum, so the cells are reused: as the drum turns,
 * WrapSymbolTape gives cells above the window the next strip symbols. A spin is a sequence of
 * phases (wind-up, optional whole revolutions, main rotation, settle), each turning the drum by
 * differences through TurnTiles. topSector, tempSectors, lastChanged and the strip counter link
 * the drum to the strip from one phase and spin to the next, so the cylinder must be created
 * before the first spin.
 */
#include "core/SlotGroupBehavior.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/RayCaster.h"
#include "core/ReelMachine.h"
#include "core/SlotSymbol.h"
#include "core/math/StripText.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "util/ISoundMaster.h"
#include "util/SimpleTween.h"
#include "util/TweenSeq.h"

namespace Norq {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Vector3 kAxis{1, 0, 0};
}  // namespace

// The number is padded to two digits, so cell 7 becomes "SlotSymbol: 07". SignTopSymbol rebuilds
// names through this too, which lets it undo its mark from the index alone.
std::string SlotGroupBehavior::CellName(int h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "SlotSymbol: %02d", h);
    return buf;
}

void SlotGroupBehavior::Start() {
    if (!controller) controller = GetComponentInParent<ReelMachine>();
    if (ReelMachine* slot = controller.get()) {
        Listen(slot->StartSpinEvent, [this] { StartSpinEventHandler(); });
        Listen(slot->EndSpinEvent, [this] { EndSpinEventHandler(); });
    }
}

void SlotGroupBehavior::OnDisable() {
    CancelRotation();
}

void SlotGroupBehavior::OnDestroy() {
    CancelRotation();
}

// The spin code clamps these values again when it reads them, since they can change after
// validation.
void SlotGroupBehavior::OnValidate() {
    spinStartRandomize = std::clamp(spinStartRandomize, 0, 20);
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 0);
    addRotateTime = std::max(addRotateTime, 0.0f);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
}

// The drum is a regular polygon with one tile per side, and this is the distance from its axis to
// the middle of a side. With a pitch (tile plus gap) of 3 and 12 tiles it is 1.5 / tan(15
// degrees), about 5.6. It is 0 until the tile angle is set.
float SlotGroupBehavior::Radius() const {
    if (anglePerTileRad <= 0) return 0;
    return (tileSizeY + gapY) * 0.5f / std::tan(anglePerTileRad / 2);
}

// Turns relative to the current angle. Negative degrees move the front cells down and bring later
// strip symbols in from above. The rotation is rebuilt from a running total in double precision,
// so rounding does not build up in the quaternion, and fmod keeps the value passed on as a float
// small.
void SlotGroupBehavior::TurnTiles(double degrees) {
    tilesAngle_ += degrees;
    if (GameObject* g = TilesGroup.get())
        g->transform.localRotation =
            Quaternion::AngleAxis(static_cast<float>(std::fmod(tilesAngle_, 360.0)), kAxis);
}

// stripIndex is not range-checked, so it must come from GetNextSymb or lie within the strip. An id
// without a sprite clears the picture, but the id is still handed to the cell.
void SlotGroupBehavior::SkinCell(int cell, int stripIndex) {
    if (cell < 0 || cell >= static_cast<int>(slotSymbols.size())) return;
    SlotSymbol* s = slotSymbols[cell].get();
    if (!s || symbOrder.empty()) return;
    const int id = symbOrder[stripIndex];
    s->SetIcon(id >= 0 && id < static_cast<int>(sprites.size()) ? sprites[id] : nullptr, id);
}

// rayCasters must be filled before this call, because the window size and the place of the first
// cell come from it. The strip should be set as well, or the cells stay without symbols.
void SlotGroupBehavior::CreateSlotCylinder(const std::vector<SlotIconPtr>& sprites_, int tileCount_,
                                           const Template& tilePrefab) {
    CurrOrderPosition = 0;
    sprites = sprites_;
    tileCount = std::max(tileCount_, 1);

    // The group inherits the reel's scale through the hierarchy, so its own scale stays one.
    GameObject* group = GameObject::Create("Reel(" + gameObject()->name + ")", gameObject());
    group->transform.localPosition = Vector3::zero();
    group->transform.localScale = Vector3::one();
    TilesGroup = group;
    tilesAngle_ = 0;

    anglePerTileDeg = 360.0f / tileCount;
    anglePerTileRad = anglePerTileDeg * static_cast<float>(kPi / 180.0);
    windowSize = static_cast<int>(rayCasters.size());
    // Cell 0 starts in the bottom row and indexes grow upwards, so in a window of three rows the
    // top row holds cell 2.
    topSector = windowSize - 1;

    const float r = Radius();
    // Moving the axis back by the radius leaves the front of the drum in the reel's own plane.
    // Radius() needs the tile angle set above.
    group->transform.localPosition = {0, 0, r};

    // Angle 0 is the middle of the front. With three rows cell 0 goes one step below it, and with
    // four rows one and a half steps below.
    float angle0 = (windowSize % 2 == 1) ? -anglePerTileRad : -(windowSize / 2.0f - 0.5f) * anglePerTileRad;
    // Takes the angle at which cell 0 has the height of the bottom window cell: with a radius of 6
    // and a height of -3 it is asin(-0.5), or -30 degrees. A height outside the radius has no such
    // angle, so the default stays.
    if (baseLink && !rayCasters.empty()) {
        const RayCaster* bottom = rayCasters.back().get();
        const float d = bottom ? bottom->transform().localPosition.y : 0;
        if (d > -r && d < r)
            angle0 = std::asin((d - group->transform.localPosition.y) / r);
        else
            Log::Info("Base Rc position out of reel radius");
    }

    slotSymbols.clear();
    for (int h = 0; h < tileCount; ++h) {
        GameObject* cell = tilePrefab ? tilePrefab.Instantiate(group) : GameObject::Create("cell", group);
        SlotSymbol* sym = cell->GetComponent<SlotSymbol>();
        if (!sym) sym = cell->AddComponent<SlotSymbol>();
        // Known now, so that the cell works before its own start.
        sym->Reel = this;
        sym->Slot = controller;
        const float th = angle0 + h * anglePerTileRad;
        cell->transform.localPosition = {0, r * std::sin(th), -r * std::cos(th)};
        cell->transform.localRotation = Quaternion::AngleAxis(th * static_cast<float>(180.0 / kPi), kAxis);
        cell->name = CellName(h);
        slotSymbols.emplace_back(sym);
    }
    // Done after all cells are in slotSymbols, because SkinCell ignores an index beyond that list.
    // The cells take consecutive strip symbols from bottom to top.
    for (int h = 0; h < tileCount; ++h) SkinCell(h, GetNextSymb());

    // The cell with the newest strip symbol; WrapSymbolTape continues the strip from the cell
    // after it.
    lastChanged = tileCount - 1;
    SymbProbabilities = GetReelSymbHitPropabilities(sprites);

    if (randomStartPosition && !symbOrder.empty()) {
        const int p = Random::Range(0, Length());
        NextOrderPosition = p;
        const float a = GetAngleToNextSymb(p);
        topSector = (topSector + std::abs(static_cast<int>(std::nearbyint(a / anglePerTileDeg)))) % tileCount;
        TurnTiles(-a);
        CurrOrderPosition = p;
        WrapSymbolTape(-a);
    }
    if (debugreel) SignTopSymbol(topSector);
}

// Degrees from the current stop forward to strip position q, never zero for a strip with symbols:
// asking for the current position gives a full strip. With 30 symbols and 30 degrees per tile,
// going from 28 to 3 is 5 steps or 150 degrees, and from 28 to 28 it is 900 degrees.
float SlotGroupBehavior::GetAngleToNextSymb(int q) const {
    int k = q - CurrOrderPosition;
    if (CurrOrderPosition >= q) k += Length();
    return k * anglePerTileDeg;
}

// Returns the strip index to use now and moves the counter on. An empty strip gives 0, which
// SkinCell does not use because it returns first.
int SlotGroupBehavior::GetNextSymb() {
    const int n = Length();
    if (n <= 0) return 0;
    const int r = next % n;
    ++next;
    // The counter only matters modulo the strip; keep it from ever overflowing.
    if (next >= n) next -= n;
    return r;
}

// dA is the turn since the current count of sectors began; only its size matters. Sectors are
// counted upwards from topSector without wrapping, and cells are left alone until lastChanged is
// met, since up to there they already hold the right symbols. With 12 cells, topSector 2,
// lastChanged 11 and a turn of 300 degrees, k is 10 and i runs from 2 to 14: sector 11 is the
// match, and cells 0, 1 and 2 take the next three symbols.
void SlotGroupBehavior::WrapSymbolTape(float dA) {
    if (tileCount <= 0 || anglePerTileDeg <= 0) return;
    const int k = static_cast<int>(std::nearbyint(std::fabs(dA / anglePerTileDeg)));
    bool found = false;
    // Starts again at the last sector visited, not the one after it: that cell is lastChanged once
    // skinning has begun, so the match is found at once. The limit reaches two cells above the top
    // row, so a cell changes before it enters the window. A smaller turn than before runs no
    // steps.
    for (int i = topSector + tempSectors; i < topSector + k + 3; ++i) {
        tempSectors = i - topSector;
        const int cell = i % tileCount;
        if (found) {
            SkinCell(cell, GetNextSymb());
            lastChanged = cell;
        } else if (cell == lastChanged) {
            found = true;
        }
        if (debugreel) Log::Info(std::string("found: ") + (found ? "True" : "False"));
    }
}

// Also called from OnDisable and OnDestroy, hence the checks that the object and the engine still
// exist.
void SlotGroupBehavior::CancelRotation() {
    turning_ = false;
    forced_ = false;
    if (GameObject* g = gameObject(); g && Engine::Exists()) SimpleTween::Cancel(g, false);
    if (tS) tS->Break();
}

// Refused while the stop is undecided (-1): with forced_ set every phase completes at once, and
// RecurRotation would call itself without end.
bool SlotGroupBehavior::ForceStop() {
    if (!turning_ || forced_ || NextOrderPosition == -1) return false;
    // Set before the cancel, because the completion it triggers starts the following phases, and
    // they must already see the flag.
    forced_ = true;
    // The phase running now jumps to its end; its completion runs the remaining phases at once.
    if (GameObject* g = gameObject(); g && Engine::Exists())
        SimpleTween::Cancel(g, true, SimpleTween::CancelCondition::SetEndValue);
    return true;
}

// onUpdate receives the absolute value between from and to, so callers keep the last value and
// turn by the difference. When forced, the end value is applied before onComplete, in the same
// call and without the delay, so the drum makes the same total turn as in a full spin.
void SlotGroupBehavior::Phase(float from, float to, float time, float delay, EaseAnim ease,
                              std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    if (forced_) {
        onUpdate(to);
        onComplete();
        return;
    }
    SimpleTween::Value(gameObject(), from, to, time)
        ->SetEase(ease)
        ->SetDelay(delay)
        ->SetOnUpdate(std::move(onUpdate))
        ->AddCompleteCallBack(std::move(onComplete));
}

// The turns of the phases add up to exactly the way to the stop. With angleX 150 and both extra
// angles 5, the drum turns +5, then -160, then +5, which is -150. A nextOrderPosition of -1 means
// the stop is not decided yet; the reel then makes whole revolutions until NextOrderPosition is
// set.
void SlotGroupBehavior::NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType,
                                               float mainRotTime, float mainRotateTimeRandomize,
                                               float inRotTime, float outRotTime, float inRotAngle,
                                               float outRotAngle, int nextOrderPosition,
                                               std::function<void()> rotCallBack) {
    if (simulate) nextOrderPosition = simPos;
    NextOrderPosition = nextOrderPosition;

    spinStartDelay = std::max(spinStartDelay, 0.0f);
    // spinStartRandomize is a percentage, capped at 20. A start delay of 0.5 with 10 percent is
    // drawn between 0.45 and 0.55 and then scaled by timeScale.
    const float s = std::clamp(spinStartRandomize / 100.0f, 0.0f, 0.2f);
    const float scale = std::max(timeScale, 0.0f);
    const float delay = Random::Range(spinStartDelay * (1 - s), spinStartDelay * (1 + s)) * scale;

    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);

    // Sectors are counted afresh from the top cell of the resting reel.
    tempSectors = 0;
    if (tS) tS->Break();
    tS = std::make_shared<TweenSeq>();
    turning_ = true;
    forced_ = false;
    // The callbacks hold the reel weakly, as they may run after it is gone; a phase that finds no
    // reel returns without starting the next one.
    Weak<SlotGroupBehavior> self(this);

    // Wind-up: the tape moves back up a little.
    tS->Add([=](std::function<void()> callBack) {
        SlotGroupBehavior* reel = self.get();
        if (!reel) return;
        auto last = std::make_shared<float>(0.0f);
        reel->Phase(
            0, inRotAngle, inRotTime, delay, inRotType,
            [self, last](float v) {
                if (SlotGroupBehavior* r = self.get()) r->TurnTiles(v - *last);
                *last = v;
            },
            callBack);
    });

    // Whole revolutions while the stop is not decided.
    tS->Add([=](std::function<void()> callBack) {
        SlotGroupBehavior* reel = self.get();
        if (reel && reel->NextOrderPosition == -1)
            reel->RecurRotation(mainRotTime, callBack);
        else
            callBack();
    });

    // Main rotation to the stop, plus whole strips for speed, with the tape re-skinned on the way.
    tS->Add([=](std::function<void()> callBack) {
        SlotGroupBehavior* reel = self.get();
        if (!reel) return;
        reel->addRotateTime = std::max(reel->addRotateTime, 0.0f);
        const float m = std::clamp(mainRotateTimeRandomize, 0.0f, 0.2f);
        // Drawn also when the reel is being brought to rest, so that the engine's stream moves on
        // exactly as in a spin that runs its full length.
        const float time =
            reel->addRotateTime * scale + Random::Range(mainRotTime * (1 - m), mainRotTime * (1 + m));
        reel->spinSpeedMultiplier = std::max(reel->spinSpeedMultiplier, 0);
        // NextOrderPosition is read here and not at the start of the spin, since it may have been
        // decided during the revolutions. Whole extra strips end on the same symbol; the time does
        // not grow with them, so they make the reel faster.
        const float angleX = reel->GetAngleToNextSymb(reel->NextOrderPosition) +
                             reel->anglePerTileDeg * reel->Length() * reel->spinSpeedMultiplier;
        if (reel->debugreel) Log::Info(reel->gameObject()->name + ", angleX : " + std::to_string(angleX));
        auto last = std::make_shared<float>(0.0f);
        reel->Phase(
            0, -(angleX + outRotAngle + inRotAngle), time, 0, mainRotType,
            [self, last, angleX, inRotAngle](float v) {
                SlotGroupBehavior* r = self.get();
                if (!r) return;
                r->TurnTiles(v - *last);
                *last = v;
                // The first inRotAngle degrees only take back the wind-up, and anything past
                // angleX is overshoot, so neither moves the tape. With a wind-up of 5, v = -65 is
                // a net turn of 60 degrees.
                if (v >= -(inRotAngle + angleX) && v < -inRotAngle) r->WrapSymbolTape(inRotAngle + v);
            },
            [self, angleX, callBack] {
                SlotGroupBehavior* r = self.get();
                if (!r) return;
                // The last update may fall short of the stop or land in the overshoot, so the
                // remaining cells are skinned here. This must come before topSector changes,
                // because the sectors are counted from its old value.
                r->WrapSymbolTape(angleX);
                r->topSector =
                    (r->topSector + std::abs(static_cast<int>(std::nearbyint(angleX / r->anglePerTileDeg)))) %
                    r->tileCount;
                if (r->debugreel) r->SignTopSymbol(r->topSector);
                callBack();
            });
    });

    // Settle: the overshoot springs back, and the reel rests at its stop.
    tS->Add([=](std::function<void()> callBack) {
        SlotGroupBehavior* reel = self.get();
        if (!reel) return;
        auto last = std::make_shared<float>(0.0f);
        reel->Phase(
            0, outRotAngle, outRotTime, 0, outRotType,
            [self, last](float v) {
                if (SlotGroupBehavior* r = self.get()) r->TurnTiles(v - *last);
                *last = v;
            },
            [self, callBack, rotCallBack] {
                SlotGroupBehavior* r = self.get();
                if (!r) return;
                // A resting reel sits exactly on a cell boundary; the sum of many small turns may not.
                const double step = r->anglePerTileDeg;
                // Turns by the small remainder to the nearest step: with steps of 30 degrees, a
                // total of -149.98 becomes -150.
                if (step > 0) r->TurnTiles(std::round(r->tilesAngle_ / step) * step - r->tilesAngle_);
                // The new stop and the cleared flags are written before the callbacks run, so
                // these see a resting reel.
                r->CurrOrderPosition = r->NextOrderPosition;
                r->turning_ = false;
                r->forced_ = false;
                if (ISoundMaster* sound = ISoundMaster::Instance(); sound && !r->stopSound.empty())
                    sound->PlayClip(0, r->stopSound);
                if (rotCallBack) rotCallBack();
                callBack();
            });
    });
    tS->Start();
}

// Turns one full strip at constant speed and repeats while NextOrderPosition is -1. A stop decided
// in the middle of a revolution is therefore taken up only when that revolution ends.
// CurrOrderPosition stays valid, because a full strip leads back to the same symbols.
void SlotGroupBehavior::RecurRotation(float rotTime, std::function<void()> completeCallBack) {
    tempSectors = 0;
    const float full = anglePerTileDeg * Length();
    auto last = std::make_shared<float>(0.0f);
    Weak<SlotGroupBehavior> self(this);
    Phase(
        0, -full, rotTime, 0, EaseAnim::EaseLinear,
        [self, last](float v) {
            SlotGroupBehavior* reel = self.get();
            if (!reel) return;
            reel->TurnTiles(v - *last);
            *last = v;
            reel->WrapSymbolTape(v);
        },
        [self, full, rotTime, completeCallBack] {
            SlotGroupBehavior* reel = self.get();
            if (!reel) return;
            // Skins whatever the last update did not reach, before the sector count starts again.
            reel->WrapSymbolTape(-full);
            reel->tempSectors = 0;
            // The same symbols are now carried by other cells unless the strip length is a
            // multiple of the tile count: with 30 symbols and 12 cells, top cell 2 becomes 32 % 12
            // = 8.
            reel->topSector = (reel->topSector + reel->Length()) % reel->tileCount;
            if (reel->NextOrderPosition == -1)
                reel->RecurRotation(rotTime, completeCallBack);
            else if (completeCallBack)
                completeCallBack();
        });
}

int SlotGroupBehavior::GetRaycasterIndex(const RayCaster* rC) const {
    // Without this check a null argument would match an entry whose window cell is gone.
    if (!rC) return -1;
    for (std::size_t i = 0; i < rayCasters.size(); ++i)
        if (rayCasters[i].get() == rC) return static_cast<int>(i);
    return -1;
}

// The output list is cleared first and filled in window order. Window cells drop their symbol when
// a spin starts, so nothing is found until they have looked it up again.
bool SlotGroupBehavior::HasSymbolInAnyRayCaster(int symbID,
                                                std::vector<SlotSymbol*>& slotSymbolsWithId) const {
    slotSymbolsWithId.clear();
    for (const auto& rc : rayCasters) {
        const RayCaster* c = rc.get();
        SlotSymbol* s = c ? c->Symbol() : nullptr;
        if (s && s->IconID == symbID) slotSymbolsWithId.push_back(s);
    }
    return !slotSymbolsWithId.empty();
}

// The share of the strip held by each symbol: the strip 0, 0, 1, 2 gives 0.5, 0.25 and 0.25. Ids
// outside the symbol list are not counted but still belong to the length, so the shares then add
// up to less than 1.
std::vector<float> SlotGroupBehavior::GetReelSymbHitPropabilities(
    const std::vector<SlotIconPtr>& symbols) const {
    if (symbols.empty()) return {};
    std::vector<float> p(symbols.size(), 0.0f);
    if (symbOrder.empty()) return p;
    for (int id : symbOrder)
        if (id >= 0 && id < static_cast<int>(p.size())) p[id] += 1;
    for (float& v : p) v /= static_cast<float>(symbOrder.size());
    return p;
}

// Reads the strip at the last completed stop, not the pictures on the cells. The strip runs
// upwards while k counts window cells downwards, so the last one shows CurrOrderPosition. With 30
// symbols, stop 29 and three rows, k = 0 gives position 31 % 30 = 1 and k = 2 gives 29. An empty
// strip gives -1.
int SlotGroupBehavior::WindowSymbolId(int k) const {
    const int n = Length();
    if (n == 0) return -1;
    const int w = static_cast<int>(rayCasters.size());
    const int pos = ((CurrOrderPosition + w - 1 - k) % n + n) % n;
    return symbOrder[pos];
}

// One triple per strip position, running over the end to the start: the strip 4, 5, 6 gives (4, 5,
// 6), (5, 6, 4) and (6, 4, 5).
void SlotGroupBehavior::CreateTriples() {
    triples.clear();
    const int n = Length();
    for (int p = 0; p < n; ++p)
        triples.emplace_back(symbOrder[p], symbOrder[(p + 1) % n], symbOrder[(p + 2) % n]);
}

// Needs CreateTriples first; with no triples it returns a default one and draws no random number.
Triple SlotGroupBehavior::GetRandomTriple() const {
    if (triples.empty()) return Triple{};
    return triples[Random::Range(0, static_cast<int>(triples.size()))];
}

// The order found becomes the window order, so the children must stand from top to bottom: the
// last entry is taken as the bottom row when the drum is built and in WindowSymbolId.
void SlotGroupBehavior::SetDefaultChildRaycasters() {
    rayCasters.clear();
    for (RayCaster* rc : gameObject()->GetComponentsInChildren<RayCaster>(true)) rayCasters.emplace_back(rc);
}

std::string SlotGroupBehavior::CheckRaycasters() const {
    if (rayCasters.empty()) return "need to setup raycasters";
    std::string s;
    for (std::size_t i = 0; i < rayCasters.size(); ++i) {
        const RayCaster* rc = rayCasters[i].get();
        if (rc)
            s += std::to_string(i) + ")" + rc->gameObject()->name + "; ";
        else
            s += std::to_string(i) + ")raycaster - null; ";
    }
    return s;
}

std::string SlotGroupBehavior::OrderTostring() const {
    std::string s;
    for (std::size_t i = 0; i < symbOrder.size(); ++i) {
        if (i) s += "; ";
        s += std::to_string(i) + ") " + std::to_string(symbOrder[i]);
    }
    Log::Info(s);
    return s;
}

// Gives an object with a single array, such as {"list":[0,3,1]}.
std::string SlotGroupBehavior::OrderToJsonString() const {
    nlohmann::json j;
    j["list"] = symbOrder;
    return j.dump();
}

// Replaces only the strip, and only when the text parses; the old strip is logged first so that it
// can be restored. Cell pictures, SymbProbabilities and triples are not recomputed here.
void SlotGroupBehavior::SetOrderFromJson() {
    Log::Info("Paste the text into any JSON viewer to read it; old reel symborder json: " +
              OrderToJsonString());
    if (orderJsonString.empty()) {
        Log::Info("orderJsonString : empty");
        return;
    }
    // Ids must name symbols of the machine; a strip that does not is refused whole.
    const int symbols = controller ? static_cast<int>(controller->slotIcons.size()) : -1;
    std::string error;
    if (auto order = StripText::Parse(orderJsonString, symbols, error))
        symbOrder = std::move(*order);
    else
        Log::Warning("orderJsonString : " + error);
}

// Renames cells for debugging. The earlier mark is removed first, so that one cell at most carries
// it, as in "Top - SlotSymbol: 04".
void SlotGroupBehavior::SignTopSymbol(int top) {
    for (int h = 0; h < static_cast<int>(slotSymbols.size()); ++h) {
        SlotSymbol* s = slotSymbols[h].get();
        if (s && s->gameObject()->name.find("Top") != std::string::npos) s->gameObject()->name = CellName(h);
    }
    if (top >= 0 && top < static_cast<int>(slotSymbols.size()))
        if (SlotSymbol* s = slotSymbols[top].get()) s->gameObject()->name = "Top - " + s->gameObject()->name;
}

}  // namespace Norq
