#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/HeadlessSession.h"
#include "platform/Log.h"

namespace {

void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Each line is out before the next spin: whoever stops the process sees everything played so far.
    std::fflush(stdout);
}

int RunHeadlessMachine(const std::vector<std::string>& args) {
    std::string error;
    auto options = Norq::HeadlessSession::ParseArgs(args, error);
    if (!options) {
        std::fprintf(stderr,
                     "slots: %s\nusage: slots --headless --machine ID --autospins N [--seed S] "
                     "[--coins C] [--store PATH]\n",
                     error.c_str());
        return 2;
    }
    options->logLevel = Norq::LogLevel::Warning;
    Norq::HeadlessResult result = Norq::HeadlessSession(*options).Run(PrintLine);
    PrintLine(result.ToJson());
    if (!result.ok) std::fprintf(stderr, "slots: %s\n", result.error.c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Norq::GameAppOptions options;
    bool machine = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "slots: %s needs a value\n", what);
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--machine") {
            machine = true;
        } else if (a == "--demo") {
            options.demo = true;
        } else if (a == "--screenshots") {
            const std::string* v = value("--screenshots");
            if (!v) return 2;
            options.screenshotDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return 2;
            char* end = nullptr;
            const long n = std::strtol(v->c_str(), &end, 10);
            if (v->empty() || *end != '\0' || n < 0 || n > 100000000) {
                std::fprintf(stderr, "slots: --frames needs a whole number from 0 to 100000000, not %s\n",
                             v->c_str());
                return 2;
            }
            options.maxFrames = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            std::puts(
                "usage: slots                      play in a window\n"
                "       slots --headless [--demo] [--screenshots DIR]\n"
                "                                  play the demo without a window, saving PNGs into DIR\n"
                "       slots --headless --machine ID --autospins N [--seed S] [--coins C] [--store PATH]\n"
                "                                  play N auto spins of a machine at full speed");
            return 0;
        }
    }
    if (options.headless && machine) return RunHeadlessMachine(args);
    options.logLevel = Norq::LogLevel::Warning;
    return Norq::GameApp::Run(options, [](const std::string& line) { PrintLine("slots: " + line); });
}
