#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/PageOpener.h"
#include "platform/UIRect.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace Norq::Testing {

// A canvas fed by synthetic input, a local web server, and a page opener that records instead of
// starting anything.
class PromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Attach(engine);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        PageOpener::Instance().spawn = [this](const std::string& program,
                                              const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return program == "xdg-open" ? 0 : 2;
        };
    }
    // Frames with a little real time between them, so that the server's answers come in.
    bool TickUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine.Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return condition();
    }
    void Tap(Vector2 screen) {
        input.InjectClick(screen);
        engine.Tick();
        engine.Tick();
    }

    Engine engine;
    InputSystem input;
    LocalHttpServer server;
    LogCapture log;
    GameObject* canvas = nullptr;
    std::vector<std::vector<std::string>> spawned;
};

}  // namespace Norq::Testing
