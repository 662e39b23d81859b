#include "platform/Log.h"

#include <cstdio>

namespace Norq {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& CurrentMin() {
    static LogLevel level = LogLevel::Info;
    return level;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level < CurrentMin()) return;
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    static const char* const prefix[] = {"[info] ", "[warning] ", "[error] "};
    std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinLevel(LogLevel level) {
    CurrentMin() = level;
}
LogLevel Log::MinLevel() {
    return CurrentMin();
}

}  // namespace Norq
