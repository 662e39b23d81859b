#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/HeadlessSession.h"
#include "platform/Engine.h"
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
    Norq::Log::SetMinLevel(Norq::LogLevel::Warning);
    Norq::HeadlessResult result = Norq::HeadlessSession(*options).Run(PrintLine);
    PrintLine(result.ToJson());
    if (!result.ok) std::fprintf(stderr, "slots: %s\n", result.error.c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = false, machine = false;
    int frames = 120;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless") headless = true;
        if (args[i] == "--machine") machine = true;
        if (args[i] == "--frames" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 0 || n > 1000000) {
                std::fprintf(stderr, "slots: --frames needs a whole number from 0 to 1000000, not %s\n",
                             v.c_str());
                return 2;
            }
            frames = static_cast<int>(n);
        }
    }
    if (headless && machine) return RunHeadlessMachine(args);

    Norq::Engine engine;
    engine.RegisterScene(0, "Start", [] { Norq::GameObject::Create("Start"); });
    engine.LoadScene(0);
    engine.RunFrames(frames);
    std::printf("slots: ran %d frames of the start scene%s; the game itself is not built yet\n", frames,
                headless ? " headless" : "");
    return 0;
}
