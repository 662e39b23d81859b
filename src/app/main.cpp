#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) headless = true;
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::stoi(argv[++i]);
    }
    Norq::Engine engine;
    engine.RegisterScene(0, "Start", [] { Norq::GameObject::Create("Start"); });
    engine.LoadScene(0);
    engine.RunFrames(frames);
    std::printf("slots: ran %d frames of the start scene%s; the game itself is not built yet\n", frames,
                headless ? " headless" : "");
    return 0;
}
