#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq::Fuzz {

// The engine that owns the log and the store for one fuzzing process. The code under test logs every
// refusal; printing each would cost more than the parsing, so the log goes nowhere.
inline Engine& QuietEngine() {
    static Engine* engine = [] {
        auto* e = new Engine();
        Log::SetSink([](LogLevel, std::string_view) {});
        return e;
    }();
    return *engine;
}

// A broken promise of the code under test: libFuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace Norq::Fuzz
