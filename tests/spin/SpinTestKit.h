#pragma once
// A machine scene for the spin-cycle tests, built with the game's own builder from a small machine
// file, with a wallet, spin buttons, a window manager that records what it is asked, and ads that count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LinesController.h"
#include "core/SlotGroupBehavior.h"
#include "game/MachineSceneBuilder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/FreeInputWinState.h"
#include "spin/IddleState.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotStatistic.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/IWindowManager.h"

namespace Norq::SpinKit {

// Window manager that records what it is asked; a window stays open until the test closes it.
class FakeWindows final : public IWindowManager {
public:
    FakeWindows() { SetInstance(this); }
    ~FakeWindows() override { ClearInstance(this); }

    void ShowMessage(const std::string& caption, const std::string& message, float showTime,
                     std::function<void()>) override {
        calls.push_back("message '" + caption + "' '" + message + "' " + std::to_string(showTime));
    }
    void ShowMessage(const Template& prefab, const std::string& caption, const std::string& message,
                     float showTime, std::function<void()>) override {
        calls.push_back("window " + prefab.name + " '" + caption + "' '" + message + "' " +
                        std::to_string(static_cast<long>(showTime)));
        if (keepWindowsOpen) open.push_back(PopUpDescription(prefab));
    }
    void ShowPopUp(const Template& prefab) override { calls.push_back("popup " + prefab.name); }
    bool HasNoPopUp() const override { return open.empty(); }
    bool HasPopUpWindow(const std::string& description) const override {
        return std::find(open.begin(), open.end(), description) != open.end();
    }

    std::vector<std::string> calls;
    std::vector<std::string> open;
    bool keepWindowsOpen = false;
};

class CountingAds final : public IAds {
public:
    CountingAds() { SetInstance(this); }
    ~CountingAds() override { ClearInstance(this); }
    void ShowInter() override { ++inter; }
    void ShowReword(std::function<void()>) override {}
    bool isRewardReady() const override { return false; }
    int inter = 0;
};

// Stops on the strip of tests/fixtures/machines/spin_cycle.json (A B A B S B A B A B; the middle row
// shows the symbol after the stop): 1 puts A in the middle, 0 B, 3 the scatter.
inline const std::vector<int> kWinStops = {1, 1, 1, 1, 1};   // A on the middle row, B above and below
inline const std::vector<int> kLossStops = {1, 0, 1, 0, 1};  // nothing in a row
inline const std::vector<int> kScatterStops = {3, 3, 3, 0, 0};

class SpinTest : public ::testing::Test {
protected:
    // A fresh engine per test: store, random stream, pacing counters and statistics start over.
    void SetUp() override {
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        Random::InitState(7);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    }
    void TearDown() override { engine.reset(); }

    // Builds and starts the machine; configure runs on the built scene before anything starts.
    void Build(const std::function<void(MachineScene&)>& configure = {}) {
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        auto built =
            MachineSceneBuilder::BuildFromFile(std::string(NORQ_FIXTURE_DIR) + "/machines/spin_cycle.json");
        ASSERT_TRUE(built);
        scene = *built;
        slot = scene.slot;
        controls = scene.controls;
        GameObject* spin = GameObject::Create("SpinButton", controls->gameObject());
        spinButton = spin->AddComponent<SpinButtonBehavior>();
        controls->spinButton = spinButton;
        GameObject* autoSpin = GameObject::Create("AutoSpinButton", controls->gameObject());
        autoButton = autoSpin->AddComponent<AutoSpinButtonBehavior>();
        controls->autoSpinButton = autoButton;
        if (configure) configure(scene);
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 10));
    }

    // Every following spin stops here (the reels' designer override), until Unforce().
    void ForceStops(const std::vector<int>& stops) {
        for (std::size_t i = 0; i < scene.reels.size() && i < stops.size(); ++i) {
            scene.reels[i]->simulate = true;
            scene.reels[i]->simPos = stops[i];
        }
    }
    void Unforce() {
        for (auto* r : scene.reels) r->simulate = false;
    }

    bool Resting() const {
        if (slot->ReelsSpin() || slot->ShowRunning() || controls->Auto()) return false;
        auto* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    }
    bool RunUntilResting(int maxFrames = 3000) {
        return engine->RunUntil([this] { return Resting(); }, maxFrames);
    }
    std::string StateName() const {
        auto* s = slot->stateMachine.CurrentState();
        return s ? s->ToString() : "none";
    }

    std::unique_ptr<Engine> engine;
    MachineScene scene;
    SlotController* slot = nullptr;
    SlotControls* controls = nullptr;
    SlotPlayer* player = nullptr;
    SpinButtonBehavior* spinButton = nullptr;
    AutoSpinButtonBehavior* autoButton = nullptr;
};

}  // namespace Norq::SpinKit
