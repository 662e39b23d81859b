#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/math/MachineFile.h"
#include "game/MachineSceneBuilder.h"

namespace Norq {

class Engine;
class SlotController;

// A machine built headless for the designer's operations: its own engine, the scene the game builds
// from the machine file, started by one frame. Only one may exist at a time (it owns the engine).
class DesignerSession {
public:
    explicit DesignerSession(const MachineDefinition& def);
    ~DesignerSession();
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    SlotController& Slot() const { return *scene_.slot; }
    const MachineScene& Scene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }

    // The machine file read and checked; without a machine, `error` lists every fault found.
    static std::optional<MachineDefinition> LoadDefinition(const std::string& path, std::string& error);
    // Replaces the paytable of the machine file by the rows of the paytable text and writes the file back
    // with everything else kept. Nothing is written when either file is faulty or the new machine would not
    // load; the file is replaced in one step, so a failed write leaves the old one.
    static bool ImportPaytable(const std::string& machinePath, const std::string& paytablePath, std::string& error);

private:
    std::unique_ptr<Engine> engine_;
    MachineScene scene_;
    std::string error_;
};

}  // namespace Norq
