/*
 * Records what the code under test logs. The constructor puts a sink of its own into Log, each
 * line lands in one shared list with its level, and the accessors hand out filtered copies of that
 * list.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace Norq::Testing {

// Collects log lines for the life of the object, then puts the previous sink back.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps this object's address, hence no copying. Captures that overlap must end
        // in reverse order, since each restores the sink it found.
        previous_ = Log::SetSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Texts(LogLevel level) const {
        std::vector<std::string> out;
        for (auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    std::vector<std::string> All() const {
        std::vector<std::string> out;
        for (auto& entry : lines) out.push_back(entry.second);
        return out;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink previous_;
};

}  // namespace Norq::Testing
