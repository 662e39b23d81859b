/*
 * Runs a machine definition as a scene on an engine of its own, and rewrites the paytable inside a
 * machine file. A failure to build or start is kept in error_ rather than thrown, so callers must
 * check Ok before using Slot, which dereferences the slot pointer. The static functions work on
 * files alone and need no session.
 */
#include "game/DesignerSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/math/PaytableImport.h"
#include "spin/SlotController.h"
#include "platform/Engine.h"
#include "platform/RegularFile.h"

namespace Norq {
namespace {

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    return RegularFile::Read(path, MachineFile::kMaxFileBytes, text, error);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}

}  // namespace

// The engine is made before the scene is built and, being declared first, is destroyed after
// scene_.
DesignerSession::DesignerSession(const MachineDefinition& def) : engine_(std::make_unique<Engine>()) {
    scene_ = MachineSceneBuilder::Build(def);
    if (!scene_.slot) {
        error_ = def.file + ": the machine could not be built";
        return;
    }
    engine_->Tick(1.0 / 60);
    if (!scene_.slot->Initialized()) error_ = def.file + ": the machine did not start";
}

// Defined here because the header only forward-declares Engine, and unique_ptr needs the complete
// type to delete it.
DesignerSession::~DesignerSession() = default;

std::optional<MachineDefinition> DesignerSession::LoadDefinition(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadText(path, text, error)) return std::nullopt;
    MachineFileResult r = MachineFile::Parse(text, path);
    if (!r.ok()) {
        error = Join(r.errors);
        // Keeps a failed parse from returning an empty error.
        if (error.empty()) error = path + ": the machine could not be read";
        return std::nullopt;
    }
    return std::move(r.machine);
}

bool DesignerSession::ImportPaytable(const std::string& machinePath, const std::string& paytablePath,
                                     std::string& error) {
    std::string machineText, tableText;
    if (!ReadText(machinePath, machineText, error) || !ReadText(paytablePath, tableText, error)) return false;
    const auto merged = PaytableImport::Merge(machineText, machinePath, tableText, paytablePath, error);
    if (!merged) return false;
    const std::string& newText = *merged;
    const std::string tmp = machinePath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << newText;
        // Closing flushes the buffer, so a late write error shows in the stream's state before the
        // rename can put a cut-off file in place of the old one.
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, machinePath, ec);
    if (ec) {
        std::remove(tmp.c_str());
        error = "cannot replace " + machinePath + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Norq

