#include "game/WebHooks.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/GameScenes.h"
#include "platform/Engine.h"
#include "platform/LocalAdService.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "services/MyAds.h"
#include "services/gpdr.h"
#include "spin/SlotController.h"
#include "spin/FreeInputWinState.h"
#include "spin/IddleState.h"
#include "spin/LooseState.h"
#include "spin/MiniGameState.h"
#include "spin/PreSpinState.h"
#include "spin/SpinState.h"
#include "spin/WinState.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/GuiController.h"
#include "ui/LobbyController.h"

namespace Norq {

namespace {

struct HookState {
    Connection frames;
    long long frameCount = 0;
    // Milliseconds since the page started loading (the browser's performance clock).
    double firstFrameMs = -1;
    double lobbyFrameMs = -1;
    std::string json;
};

template <class T>
T* FindInScene(Engine& engine) {
    for (auto& r : engine.Roots())
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

bool Tappable(const UIButton* b) {
    return b && b->interactable && b->gameObject()->activeInHierarchy();
}

// The centre of an element in logical screen points (origin bottom left, y up).
nlohmann::json Centre(const GameObject& object) {
    const UIRect* rect = object.GetComponent<UIRect>();
    if (!rect) return nullptr;
    Vector3 c[4];
    rect->GetScreenCorners(c);
    return nlohmann::json::array({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
}

nlohmann::json NamedButton(Engine& engine, const std::string& name) {
    for (auto& r : engine.Roots())
        for (UIButton* b : r->GetComponentsInChildren<UIButton>())
            if (b->gameObject()->name == name && Tappable(b)) return Centre(*b->gameObject());
    return nullptr;
}

}  // namespace

void WebHooks::Attach(Engine& engine) {
    HookState& s = engine.Service<HookState>();
    s.frames = engine.AfterFrameEvent.Connect([&s, &engine] {
        ++s.frameCount;
        const double now = emscripten_get_now();
        if (s.firstFrameMs < 0) s.firstFrameMs = now;
        if (s.lobbyFrameMs < 0 && engine.ActiveSceneNumber() == GameScenes::kLobbyScene) s.lobbyFrameMs = now;
    });
}

const char* WebHooks::StateJson() {
    if (!Engine::Exists()) return "{}";
    Engine& engine = Engine::Current();
    HookState& s = engine.Service<HookState>();
    nlohmann::json j;
    j["frames"] = s.frameCount;
    j["firstFrameMs"] = s.firstFrameMs;
    j["lobbyFrameMs"] = s.lobbyFrameMs;
    j["scene"] = engine.ActiveSceneNumber();
    j["screen"] = {Screen::width(), Screen::height()};
    j["pixels"] = {Screen::Pixels().width, Screen::Pixels().height};
    GuiController* gui = GuiController::Instance();
    j["idle"] = !gui || gui->HasNoPopUp();
    auto* ads = dynamic_cast<LocalAdService*>(&AdService::Current());
    j["adShowing"] = ads && ads->Showing();
    // The curtain the game draws over the lobby just before an interstitial.
    MyAds* my = MyAds::Instance();
    j["adCurtain"] = my && my->bg && my->bg->activeSelf();
    SlotPlayer* player = SlotPlayer::Instance();
    j["coins"] = player ? nlohmann::json(player->Coins()) : nlohmann::json(nullptr);
    // What the balance shows: a spin's win is in the coins as soon as it is drawn, in the display once
    // its show has run.
    j["shownCoins"] = player ? nlohmann::json(player->ShownCoins()) : nlohmann::json(nullptr);
    SlotController* slot = SlotController::CurrentSlot();
    j["machineReady"] = engine.ActiveSceneNumber() >= 2 && slot && slot->Initialized();
    SlotControls* controls = FindInScene<SlotControls>(engine);
    j["bet"] = controls ? nlohmann::json(controls->TotalBet()) : nlohmann::json(nullptr);
    if (controls) j["betParts"] = {controls->LineBet(), controls->SelectedLinesCount(), controls->HoldMultipler()};
    j["autoSpin"] = controls && controls->Auto();
    // Where the spin cycle is; "idle", "lose" and "win input" wait for the player (the last two while a
    // spin's show plays on, which the next tap cuts short).
    const char* cycle = "";
    if (slot && slot->Initialized()) {
        const auto* at = slot->stateMachine.CurrentState();
        const std::pair<decltype(at), const char*> names[] = {
            {slot->iddleState, "idle"},     {slot->preSpinState, "pre spin"}, {slot->spinState, "spin"},
            {slot->looseState, "lose"},     {slot->winState, "win"},          {slot->freeInputWinState, "win input"},
            {slot->miniGameState, "mini game"}};
        for (const auto& [state, name] : names)
            if (state && state == at) cycle = name;
    }
    j["spinCycle"] = cycle;
    const std::string c = cycle;
    j["spinIdle"] = c == "idle" || c == "lose" || c == "win input";

    nlohmann::json targets = nlohmann::json::object();
    if (gpdr* consent = FindInScene<gpdr>(engine); consent && consent->gameObject()->activeInHierarchy())
        if (UIButton* yes = consent->consentButton.get(); Tappable(yes)) targets["consent"] = Centre(*yes->gameObject());
    if (ads && ads->Showing())
        if (UIButton* close = ads->CloseButton(); Tappable(close)) targets["adClose"] = Centre(*close->gameObject());
    if (LobbyController* lobby = FindInScene<LobbyController>(engine))
        for (UIButton* b : lobby->gameObject()->GetComponentsInChildren<UIButton>())
            if (Tappable(b)) {
                // The carousel's tiles run off the screen's sides: the first one with its centre in view.
                const nlohmann::json at = Centre(*b->gameObject());
                if (at.is_null() || at[0].get<float>() < 0 || at[0].get<float>() > Screen::width()) continue;
                targets["tile"] = at;
                break;
            }
    if (SpinButtonBehavior* spin = FindInScene<SpinButtonBehavior>(engine))
        if (spin->gameObject()->activeInHierarchy()) targets["spin"] = Centre(*spin->gameObject());
    for (const char* name : {"close", "collect"})
        if (nlohmann::json at = NamedButton(engine, name); !at.is_null()) targets[name] = at;
    j["targets"] = std::move(targets);
    s.json = j.dump();
    return s.json.c_str();
}

}  // namespace Norq

// The page's script reads the state through this one C name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* norq_web_state() {
    return Norq::WebHooks::StateJson();
}

#else

namespace Norq {
void WebHooks::Attach(Engine&) {}
const char* WebHooks::StateJson() {
    return "{}";
}
}  // namespace Norq

#endif
