/*
 * Filters a line by level, then hands it either to the installed sink or to stderr, not to both.
 * The sink and the minimum level are kept in a service of the current engine, reached through
 * Settings().
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

#include "platform/Engine.h"

namespace Norq {
namespace {
constexpr LogLevel kDefaultMin = LogLevel::Info;

struct LogSettings {
    Log::Sink sink;
    LogLevel min = kDefaultMin;
};

LogSettings& Settings() {
    return Engine::Current().Service<LogSettings>();
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // Without an engine there is nowhere to keep a sink or a level: stderr at the default level.
    if (LogSettings* settings = Engine::Exists() ? &Settings() : nullptr) {
        if (level < settings->min) return;
        if (settings->sink) {
            settings->sink(level, line);
            return;
        }
    } else if (level < kDefaultMin) {
        return;
    }
    // Indexed by the numeric value of LogLevel, so the order here must match the enum.
    static const char* const prefix[] = {"[info] ", "[warning] ", "[error] "};
    // A string_view need not end in a zero byte, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(Settings().sink, std::move(sink));
}

void Log::SetMinLevel(LogLevel level) {
    Settings().min = level;
}
LogLevel Log::MinLevel() {
    return Engine::Exists() ? Settings().min : kDefaultMin;
}

}  // namespace Norq
