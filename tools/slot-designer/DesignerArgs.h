#pragma once
// The designer tool's command line and the output helpers that every command shares.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace SlotDesigner {

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the machine, a file or the figures are at fault
constexpr int kUsage = 2;   // the command line is

struct Args {
    std::string command;
    std::vector<std::string> positional;
    bool csv = false, json = false, exhaustive = false, sample = false, help = false;
    std::optional<long long> threads, seed, sampleCount;
    std::string out = ".";
    // The options as given, for the check that each applies to the command.
    std::vector<std::string> options;
    std::string error;
};

inline int Fail(const std::string& why) {
    std::fprintf(stderr, "slot-designer: %s\n", why.c_str());
    return kFailed;
}

inline bool Terminal() {
    return isatty(STDERR_FILENO) == 1;
}

inline std::string Fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace SlotDesigner
