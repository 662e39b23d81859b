/*
 * Acts as an ad network whose ads are built from the game's own interface objects, and holds the
 * engine's current AdService. Load starts a timer, Show builds a full-screen ad and captures the
 * input, and a driver object calls Tick from its Update to run loads, the countdown and the Escape
 * key. Apart from clicks, the unit handlers are not called from within Load, Show or Close:
 * answers are posted and delivered, in order, by the next Tick. One ad is shown at a time, and its
 * state lives in shown_ until Close resets it.
 */
#include "platform/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace Norq {

namespace {

// Starts out with the silent service, so Current has something to return before Install is called.
struct AdServiceSlot {
    std::unique_ptr<AdService> service = std::make_unique<SilentAdService>();
};

constexpr int kNoFill = 204;    // the network had no ad for the unit
constexpr int kNotReady = -23;  // shown while nothing was loaded

UIText* MakeText(GameObject* parent, const std::string& name, const std::string& text, int size,
                 Vector2 anchor, Vector2 position, Vector2 box, Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<UIRect>()->Place(anchor, position, box);
    auto* t = g->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->outlineColor = {0.1f, 0.04f, 0, 1};
    t->outlineWidth = 2;
    t->bestFit = true;
    t->minFontSize = 12;
    // Text lies over the stage and the close button, so it must let taps through to them.
    t->raycastTarget = false;
    t->OnValidate();
    return t;
}

// Leaves raycastTarget at UIImage's default; callers whose box must not take taps switch it off
// afterwards.
UIImage* MakeBox(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 box,
                 Color color) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<UIRect>()->Place(anchor, position, box);
    auto* image = g->AddComponent<UIImage>();
    image->color = color;
    return image;
}

// Keeps an element no wider than the screen less a margin (a portrait phone is 720 wide), at its
// own width where there is room; checks the screen's size once a frame.
class FitScreenWidth : public Component {
public:
    float width = 0;
    float margin = 16;

    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        // fitted_ forces the first pass, whatever number the screen's version starts at. The width
        // and margin must be set before that pass, since nothing is computed again until the
        // version changes.
        if (fitted_ && version_ == Screen::version()) return;
        fitted_ = true;
        version_ = Screen::version();
        // Only the width changes. On a 720 wide screen the 760 card gets min(760, 720 - 32) = 688;
        // on a 1280 wide one it keeps 760.
        if (auto* r = gameObject()->GetComponent<UIRect>())
            r->sizeDelta.x = std::min(width, static_cast<float>(Screen::width()) - 2 * margin);
    }
    bool fitted_ = false;
    unsigned version_ = 0;
};

void FitWidth(Component* c, float width, float margin) {
    auto* fit = c->gameObject()->AddComponent<FitScreenWidth>();
    fit->width = width;
    fit->margin = margin;
}

// Used when options_.creative is empty; the format makes no difference to it. The texts' margin of
// 46 is the card's 16 plus 30, so on a 720 wide screen they are 628 wide in a 688 card, with the
// same 30 at each side as at full size, 700 in 760.
void PlainCard(GameObject* stage, AdService::Format) {
    UIImage* card = MakeBox(stage, "card", {0.5f, 0.5f}, {0, 0}, {760, 420}, {0.1f, 0.2f, 0.4f, 1});
    card->raycastTarget = false;
    FitWidth(card, 760, 16);
    FitWidth(MakeText(stage, "headline", "Norq Slots", 64, {0.5f, 0.5f}, {0, 60}, {700, 100},
                      {1, 0.84f, 0.3f, 1}),
             700, 46);
    // Room for two lines: on a narrow card the line breaks rather than shrinks.
    FitWidth(MakeText(stage, "tagline", "More machines are waiting in the lobby!", 30, {0.5f, 0.5f}, {0, -50},
                      {700, 100}, Color::white()),
             700, 46);
}

}  // namespace

AdService& AdService::Current() {
    return *Engine::Current().Service<AdServiceSlot>().service;
}

// Null brings back the silent service. The old service is destroyed in the assignment, so
// references taken earlier from Current or Install must not be used after it.
AdService& AdService::Install(std::unique_ptr<AdService> service) {
    auto& slot = Engine::Current().Service<AdServiceSlot>();
    slot.service = service ? std::move(service) : std::make_unique<SilentAdService>();
    return *slot.service;
}

// Answers within the call, unlike LocalAdService, whose answer comes through Tick.
void SilentAdService::Initialize() {
    if (initialized_) initialized_();
}

void LocalAdDriver::Update() {
    // Unscaled time keeps loads and countdowns running while the game's time is slowed or stopped.
    if (service) service->Tick(Time::unscaledDeltaTime());
}

LocalAdService::LocalAdService(LocalAdOptions options)
    : options_(std::move(options)), random_(options_.seed) {}

LocalAdService::~LocalAdService() {
    // The driver outlives us only when another network replaces this one during the run; when the
    // engine ends, its objects (and the input's state) are gone before its services.
    if (LocalAdDriver* d = driver_.get()) {
        // Cleared first, so that an Update still to come on the driver finds no service to call.
        d->service = nullptr;
        Destroy(d->gameObject());
        if (GameObject* g = shown_.root.get()) Destroy(g);
        // A closed ad may still hold the input until a later frame, so releaseCapture_ counts as
        // well as showing_.
        if (showing_ || releaseCapture_) Input::Release(this);
    }
}

void LocalAdService::SetInitializedHandler(std::function<void()> handler) {
    initializedHandler_ = std::move(handler);
}

void LocalAdService::Initialize() {
    EnsureDriver();
    if (initialized_) return;
    // The handler is read when the answer runs, so it can still be set after this call, up to the
    // next Tick.
    Post([this] {
        initialized_ = true;
        Log::Info("House ads ready for " + userId_);
        if (initializedHandler_) initializedHandler_();
    });
}

// Does nothing while the driver lives. If the driver object was destroyed, the weak reference is
// empty and the next Initialize, Load or Show makes a new one.
void LocalAdService::EnsureDriver() {
    if (driver_) return;
    GameObject* g = GameObject::Create("HouseAdNetwork");
    DontDestroyOnLoad(g);
    auto* d = g->AddComponent<LocalAdDriver>();
    d->service = this;
    driver_ = Weak<LocalAdDriver>(d);
}

void LocalAdService::SetHandlers(const std::string& unit, Format format, AdUnitHandlers handlers) {
    // A known unit keeps its loading and ready state; only its format and handlers are replaced.
    Unit& u = units_[unit];
    u.format = format;
    u.handlers = std::move(handlers);
}

void LocalAdService::Load(const std::string& unit) {
    EnsureDriver();
    Unit& u = units_[unit];
    // A request while one is running, or while a loaded ad waits, is ignored and gets no answer of
    // its own.
    if (u.ready || u.loading) return;
    u.loading = true;
    // Even a wait of 0 ends in Tick, not here.
    u.loadLeft = std::max(0.0, options_.loadSeconds);
}

bool LocalAdService::IsReady(const std::string& unit) const {
    auto it = units_.find(unit);
    // A unit can be loaded again while its ad is on screen, but it reads as not ready until that
    // ad is gone.
    return it != units_.end() && it->second.ready && !(showing_ && shown_.unit == unit);
}

void LocalAdService::Show(const std::string& unit) {
    EnsureDriver();
    auto it = units_.find(unit);
    if (it == units_.end() || !it->second.ready || showing_) {
        // The unit is looked up again when the answer runs; one that has no entry by then gets no
        // callback.
        Post([this, unit] {
            auto u = units_.find(unit);
            if (u != units_.end() && u->second.handlers.displayFailed)
                u->second.handlers.displayFailed(unit, kNotReady);
        });
        return;
    }
    Unit& u = it->second;
    // One load is good for one showing.
    u.ready = false;
    showing_ = true;
    // An ad closed a moment ago may still be waiting to release the input; the new ad cancels that
    // and keeps it.
    releaseCapture_ = false;
    shown_ = Shown{};
    shown_.unit = unit;
    shown_.format = u.format;
    shown_.left = u.format == Format::Rewarded ? options_.rewardCountdown : options_.interCountdown;
    BuildScreen(shown_);
    // Fills the text that BuildScreen left empty, so the ad doesn't appear with a blank countdown.
    UpdateCountdown();
    Input::Capture(this);
    Post([this, unit] {
        auto v = units_.find(unit);
        if (v == units_.end()) return;
        if (v->second.handlers.displayed) v->second.handlers.displayed(unit);
        if (v->second.format == Format::Rewarded && v->second.handlers.revenuePaid)
            v->second.handlers.revenuePaid(unit, 0.0);
    });
}

void LocalAdService::BuildScreen(Shown& shown) {
    GameObject* root = GameObject::Create("HouseAd");
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = options_.sortingOrder;
    GameObject* shadeObject = GameObject::Create("stage", root);
    shadeObject->AddComponent<UIRect>()->Fill();
    // The stage takes every touch that is not the close button's: nothing under the ad is reachable.
    auto* shade = shadeObject->AddComponent<UIImage>();
    shade->color = {0.02f, 0.03f, 0.08f, 1};
    auto* tapArt = shadeObject->AddComponent<UIButton>();
    // The click callback needs its own copy of the name, because Close resets shown_.
    const std::string unit = shown.unit;
    tapArt->onClick.AddPermanent([this, unit] {
        auto u = units_.find(unit);
        if (u != units_.end() && u->second.handlers.clicked) u->second.handlers.clicked(unit);
    });
    (options_.creative ? options_.creative : PlainCard)(shadeObject, shown.format);

    UIImage* band = MakeBox(root, "countdown band", {0.5f, 1}, {0, -40}, {360, 56}, {0, 0, 0, 0.55f});
    band->raycastTarget = false;
    shown.band = Weak<GameObject>(band->gameObject());
    shown.countdown = Weak<UIText>(
        MakeText(band->gameObject(), "countdown", "", 30, {0.5f, 0.5f}, {0, 0}, {340, 48}, Color::white()));
    UIImage* closeBox = MakeBox(root, "close", {1, 1}, {-56, -56}, {76, 76}, {0.85f, 0.2f, 0.2f, 1});
    MakeText(closeBox->gameObject(), "label", "X", 44, {0.5f, 0.5f}, {0, 0}, {60, 60}, Color::white());
    auto* close = closeBox->gameObject()->AddComponent<UIButton>();
    close->onClick.AddPermanent([this] { Close(); });
    // Hidden until Tick ends the countdown; Escape closes the ad even before that.
    closeBox->gameObject()->SetActive(false);
    shown.close = Weak<UIButton>(close);
    shown.root = Weak<GameObject>(root);
}

void LocalAdService::UpdateCountdown() {
    UIText* text = shown_.countdown.get();
    if (!text) return;
    if (shown_.countedDown) {
        text->text = shown_.format == Format::Rewarded ? "Reward earned!" : "";
        // An ad without a reward has nothing more to say, so its empty text hides the band.
        if (GameObject* band = shown_.band.get()) band->SetActive(!text->text.empty());
        return;
    }
    // Rounds up and stops at 1, so the text never reads 0: 4.2 shows 5 and 0.3 shows 1. The small
    // subtraction absorbs rounding residue, so 4.0000001 shows 4, not 5.
    const int seconds = std::max(1, static_cast<int>(std::ceil(shown_.left - 1e-6)));
    text->text = (shown_.format == Format::Rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
}

void LocalAdService::Tick(double seconds) {
    // The input goes back to the game in a later frame than the close, so the tap or key that
    // closed the ad isn't seen by the game too.
    if (releaseCapture_ && Time::frameCount() > closedFrame_) {
        releaseCapture_ = false;
        if (!showing_) Input::Release(this);
    }
    if (!posted_.empty()) {
        std::vector<std::function<void()>> due;
        // Answers may call Load or Show, which can post more. Swapping first keeps the list being
        // walked unchanged and leaves the new ones for the next Tick.
        due.swap(posted_);
        for (auto& answer : due) answer();
    }
    for (auto& [name, unit] : units_) {
        if (!unit.loading) continue;
        unit.loadLeft -= seconds;
        if (unit.loadLeft > 1e-9) continue;
        unit.loading = false;
        const std::string id = name;
        if (DrawFailure(id)) {
            Post([this, id] {
                auto u = units_.find(id);
                if (u != units_.end() && u->second.handlers.loadFailed)
                    u->second.handlers.loadFailed(id, kNoFill);
            });
        } else {
            // The unit is ready now, and the loaded handler follows one Tick later. A one second
            // load with ticks of 0.25 is ready at the fourth and answered at the fifth.
            unit.ready = true;
            Post([this, id] {
                auto u = units_.find(id);
                if (u != units_.end() && u->second.handlers.loaded) u->second.handlers.loaded(id);
            });
        }
    }
    if (!showing_) return;
    // The normal key queries see nothing while the ad holds the input, hence the raw one.
    // Returning here skips the countdown below, so a rewarded ad closed early posts no reward.
    if (Input::RawKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    if (!shown_.countedDown) {
        shown_.left -= seconds;
        if (shown_.left <= 1e-6) {
            // Set once per showing, so the reward is posted once. Close posts hidden after it, and
            // the answers arrive in that order.
            shown_.countedDown = true;
            if (UIButton* close = shown_.close.get()) close->gameObject()->SetActive(true);
            // The reward is earned when the countdown ran out, not when the player closes the ad.
            if (shown_.format == Format::Rewarded) {
                const std::string id = shown_.unit;
                Post([this, id] {
                    auto u = units_.find(id);
                    if (u != units_.end() && u->second.handlers.rewardReceived)
                        u->second.handlers.rewardReceived(id);
                });
            }
        }
    }
    UpdateCountdown();
}

// A failLoad function, when set, decides alone. Otherwise the seeded generator draws between 0 and
// 1, so a failRate of 0.25 fails about one load in four; a rate of 0 draws nothing.
bool LocalAdService::DrawFailure(const std::string& unit) {
    if (options_.failLoad) return options_.failLoad(unit);
    if (options_.failRate <= 0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < options_.failRate;
}

void LocalAdService::Post(std::function<void()> answer) {
    posted_.push_back(std::move(answer));
}

bool LocalAdService::Showing() const {
    return showing_;
}

// During the countdown the button is returned as well, though it is still inactive.
UIButton* LocalAdService::CloseButton() const {
    return showing_ ? shown_.close.get() : nullptr;
}

// The reference points into the live text object, so a caller that needs the words after the ad
// closes must copy them.
const std::string& LocalAdService::CountdownText() const {
    UIText* text = shown_.countdown.get();
    return showing_ && text ? text->text : noText_;
}

void LocalAdService::Close() {
    // A second close, say a tap and Escape in one frame, stops here, so hidden is posted once.
    if (!showing_) return;
    showing_ = false;
    releaseCapture_ = true;
    closedFrame_ = Time::frameCount();
    if (GameObject* g = shown_.root.get()) Destroy(g);
    // Copied before shown_ is reset, as the posted answer needs the name. With showing_ already
    // off, the hidden handler can show another ad that is ready.
    const std::string id = shown_.unit;
    shown_ = Shown{};
    Post([this, id] {
        auto u = units_.find(id);
        if (u != units_.end() && u->second.handlers.hidden) u->second.handlers.hidden(id);
    });
}

}  // namespace Norq
