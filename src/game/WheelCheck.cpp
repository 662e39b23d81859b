/*
 * Reads the options of the wheel check, plays the asked number of turns on an engine of its own
 * and judges how evenly the results spread. Run sets up the engine, the log level, the in-memory
 * settings and the seed before it builds the wheel. For each turn it compares the sector announced
 * by the draw event with the one under the pointer at the end. The draws are counted by sector,
 * the counts become a chi-square value, and ToJson sets that against the 1 % limit.
 */
#include "game/WheelCheck.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "game/WheelTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "wheel/Sector.h"
#include "wheel/WheelController.h"

namespace Norq {

namespace {
// Succeeds only if the number uses up the whole text: "12x", " 12" and "+12" fail, as does "-1"
// for an unsigned target. A value too large for T fails too and leaves out unchanged.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A step long enough that each phase of a turn at the shortest timing takes a frame or two.
constexpr double kFrame = 0.05;
}  // namespace

// A repeated option overrides the earlier one. On failure error holds the reason and the result is
// empty.
std::optional<WheelCheckOptions> WheelCheck::ParseArgs(const std::vector<std::string>& args, std::string& error) {
    WheelCheckOptions o;
    bool haveSpins = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") continue;
        if (a != "--wheel" && a != "--seed") {
            error = "unknown option for --wheel: " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument as the value whatever it looks like, and steps i past it.
        const std::string& v = args[++i];
        if (a == "--wheel") {
            if (!ParseWhole(v, o.spins) || o.spins < 1 || o.spins > kMaxSpins) {
                error = "--wheel needs a whole number from 1 to " + std::to_string(kMaxSpins) + ", not " + v;
                return std::nullopt;
            }
            haveSpins = true;
        } else if (!ParseWhole(v, o.seed)) {
            error = "--seed needs a whole number from 0 to " +
                    std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not " + v;
            return std::nullopt;
        }
    }
    if (!haveSpins) {
        error = "--wheel is missing";
        return std::nullopt;
    }
    return o;
}

// Up to 30 degrees the value comes from the table at df - 1, so the eight-sector wheel with 7
// degrees gets 18.475. Beyond that a formula takes over, and below 1 the limit is 0.
double WheelCheck::ChiSquareCritical1Percent(int df) {
    static constexpr double kTable[] = {6.635,  9.210,  11.345, 13.277, 15.086, 16.812, 18.475, 20.090,
                                        21.666, 23.209, 24.725, 26.217, 27.688, 29.141, 30.578, 32.000,
                                        33.409, 34.805, 36.191, 37.566, 38.932, 40.289, 41.638, 42.980,
                                        44.314, 45.642, 46.963, 48.278, 49.588, 50.892};
    if (df < 1) return 0;
    if (df <= 30) return kTable[df - 1];
    // Wilson and Hilferty: close to the exact quantile from 30 degrees on.
    const double z = 2.326348, k = 2.0 / (9.0 * df);
    return df * std::pow(1 - k + z * std::sqrt(k), 3);
}

WheelCheckResult WheelCheck::Run(const WheelCheckOptions& options) {
    WheelCheckResult result;
    Engine engine;
    Log::SetMinLevel(LogLevel::Warning);
    SettingsStore::UseMemory();
    Random::InitState(options.seed);
    GameObject* canvas = GameObject::Create("Wheel canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = WheelTemplates::FortuneWheel().Instantiate(canvas);
    auto* wheel = g->GetComponent<NorqFW::WheelController>();
    // The shortest turn the wheel allows, and no effects piling up.
    wheel->inRotTime = 0;
    wheel->outRotTime = 0;
    wheel->mainRotTime = 0.1f;
    wheel->spinStartDelay = 0;
    wheel->spinSound.reset();
    wheel->winSectorPrefab = Template{};
    for (NorqFW::Sector* s : g->GetComponentsInChildren<NorqFW::Sector>(true)) {
        s->hitPrefabs.clear();
        s->hitSound.reset();
    }
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    const int n = wheel->SectorsCount();
    result.counts.assign(static_cast<std::size_t>(n), 0);
    std::int32_t drawn = -1;
    // The handler writes to locals of Run, so the event must not be raised after they are gone.
    wheel->SpinDrawnEvent.AddPermanent([&](std::int64_t, bool) { drawn = wheel->NextSector(); });
    for (std::int64_t i = 0; i < options.spins && n > 0; ++i) {
        // Reset each time, so a turn that draws nothing cannot be counted under the previous
        // sector.
        drawn = -1;
        wheel->StartSpin();
        // The limit of 1000 frames, 50 simulated seconds, keeps a turn that never ends from
        // hanging the run.
        for (int f = 0; f < 1000 && wheel->Spinning(); ++f) engine.Tick(kFrame);
        if (drawn >= 0 && drawn < n) ++result.counts[static_cast<std::size_t>(drawn)];
        // A turn still running at the frame limit counts as off target as well.
        if (wheel->Spinning() || wheel->SectorUnderPointer() != drawn) ++result.offTarget;
        // The next draw comes from a later frame, as a player's next tap does.
        engine.Tick(kFrame);
    }
    std::int64_t total = 0;
    for (std::int64_t c : result.counts) total += c;
    if (n > 0 && total > 0) {
        const double expected = static_cast<double>(total) / n;
        // With 800 turns on 8 sectors 100 are expected on each, and a sector hit 110 times adds 10
        // * 10 / 100 = 1.
        for (std::int64_t c : result.counts) result.chiSquare += (c - expected) * (c - expected) / expected;
        result.degreesOfFreedom = n - 1;
        result.critical1Percent = ChiSquareCritical1Percent(n - 1);
    }
    return result;
}

std::string WheelCheckResult::ToJson() const {
    std::ostringstream o;
    std::int64_t total = 0;
    o << "{\"spins\":";
    for (std::int64_t c : counts) total += c;
    o << total << ",\"sectors\":" << counts.size() << ",\"counts\":[";
    for (std::size_t i = 0; i < counts.size(); ++i) o << (i ? "," : "") << counts[i];
    // Together with std::fixed below this gives six digits after the decimal point.
    o.precision(6);
    o << "],\"offTarget\":" << offTarget << ",\"chiSquare\":" << std::fixed << chiSquare
      << ",\"degreesOfFreedom\":" << degreesOfFreedom << ",\"critical1Percent\":" << critical1Percent
      << ",\"uniform\":" << (chiSquare <= critical1Percent ? "true" : "false") << "}";
    return o.str();
}

}  // namespace Norq
