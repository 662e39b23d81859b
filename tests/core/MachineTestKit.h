#pragma once
// Helpers for tests that build machines with the game's own builder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "core/math/MachineFile.h"
#include "game/MachineSceneBuilder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "spin/SlotController.h"

namespace Norq::TestKit {

// Collects log lines for the life of the object instead of printing them.
class LogCapture {
public:
    LogCapture() {
        prev_ = Log::SetSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture() { Log::SetSink(prev_); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.second.find(part) != std::string::npos;
        return n;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink prev_;
};

inline std::string FixturePath(const std::string& name) {
    return std::string(NORQ_FIXTURE_DIR) + "/machines/" + name;
}

inline MachineDefinition LoadDefinition(const std::string& path) {
    LogCapture quiet;
    MachineFileResult r = MachineFile::Load(path);
    EXPECT_TRUE(r.ok()) << path << ::testing::PrintToString(r.errors);
    return r.ok() ? *r.machine : MachineDefinition{};
}

// Builds and starts a machine (one frame).
inline MachineScene BuildStarted(Engine& engine, const MachineDefinition& def) {
    MachineScene s = MachineSceneBuilder::Build(def);
    engine.Tick();
    return s;
}

// Spins to the given stops the way the spin sequence does: start event, reels, end event once all
// reels have settled. Returns false when the reels did not settle in time.
inline bool SpinTo(Engine& engine, MachineScene& s, const std::vector<int>& stops, int maxFrames = 2000) {
    s.slot->rng->GetRandSymbols() = stops;
    bool done = false;
    s.slot->SetReelsSpin(true);
    s.slot->StartSpinEvent();
    s.slot->RotateSlots([&done] { done = true; });
    const bool settled = engine.RunUntil([&done] { return done; }, maxFrames);
    s.slot->SetReelsSpin(false);
    s.slot->EndSpinEvent();
    return settled;
}

// The ids the window cells found, reel by reel, top row first (-2 for a cell that found nothing).
inline std::vector<std::vector<int>> WindowIds(const MachineScene& s) {
    std::vector<std::vector<int>> out;
    for (SlotGroupBehavior* reel : s.reels) {
        std::vector<int> col;
        for (auto& rc : reel->rayCasters) {
            const SlotSymbol* sym = rc->Symbol();
            col.push_back(sym ? sym->IconID : -2);
        }
        out.push_back(col);
    }
    return out;
}

// The window a reel resting at p shows: cell k (0 = top) holds strip position (p + w - 1 - k) mod n.
inline std::vector<std::vector<int>> ExpectedWindow(const MachineDefinition& def,
                                                    const std::vector<int>& stops) {
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < def.reels.size(); ++i) {
        const auto& strip = def.reels[i].symbOrder;
        const int n = static_cast<int>(strip.size()), w = def.reels[i].rows;
        std::vector<int> col;
        for (int k = 0; k < w; ++k) col.push_back(strip[((stops[i] + w - 1 - k) % n + n) % n]);
        out.push_back(col);
    }
    return out;
}

// Puts symbols straight into the window: ids[reel][k], top row first. Uses the reels' own cells.
inline void SetWindow(MachineScene& s, const std::vector<std::vector<int>>& ids) {
    for (std::size_t i = 0; i < s.reels.size() && i < ids.size(); ++i) {
        SlotGroupBehavior* reel = s.reels[i];
        for (std::size_t k = 0; k < reel->rayCasters.size() && k < ids[i].size(); ++k) {
            SlotSymbol* cell = reel->slotSymbols[k].get();
            const int id = ids[i][k];
            cell->SetIcon(id >= 0 ? s.slot->slotIcons[id] : nullptr, id);
            reel->rayCasters[k]->SetSymbol(cell);
        }
    }
}

}  // namespace Norq::TestKit
