#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Norq {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The game's diagnostic log. Lines go to stderr unless a sink is installed (tests capture them). The
// sink and the level belong to the running engine; with none running, lines go to stderr at the
// default level, and setting a sink or a level throws.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (headless sessions keep only warnings and errors).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
};

}  // namespace Norq
