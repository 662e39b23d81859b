/*
 * Starts the playable game and runs it to its end, with a built-in scripted player that walks
 * through the game and pictures it. Run sets up the renderer, settings store, sound, frame clock,
 * input, house ads and scenes, then either plays the script or ticks the engine until it is asked
 * to quit. The script finds objects in the live scene by type or name, injects clicks and keys,
 * and lets the engine run frames until a condition holds or a frame limit is reached. Its stages
 * share one scene and one set of open windows, so their order matters. The first stage that fails
 * stops the script with a reason, which Run prints and turns into exit code 1.
 */
#include "game/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/ChestTemplates.h"
#include "game/DailyRewardTemplates.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/ShopTemplates.h"
#include "game/WebHooks.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/LocalAdService.h"
#include "platform/Time.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/PageOpener.h"
#include "platform/Random.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebStore.h"
#include "progression/GameEvents.h"
#include "services/MyAds.h"
#include "services/gpdr.h"
#include "services/loader.h"
#include "progression/SlotPlayer.h"
#include "rewards/AchievementsController.h"
#include "rewards/ChestBehavior.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardGUIController.h"
#include "rewards/DailySpinController.h"
#include "rewards/DealSaleController.h"
#include "rewards/PurchaseEvents.h"
#include "rewards/SpinsCountAchievement.h"
#include "rewards/TimeGiftController.h"
#include "services/CrossPromo.h"
#include "services/moreApp.h"
#include "spin/SlotController.h"
#include "spin/SlotEvents.h"
#include "spin/JackPotInfo.h"
#include "spin/SpinButtonBehavior.h"
#include "services/IAds.h"
#include "ui/GuiController.h"
#include "ui/IWindowManager.h"
#include "ui/LobbyController.h"
#include "ui/PopUpsController.h"
#include "ui/SceneLoader.h"
#include "ui/WarningMessController.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/SpinButton.h"
#include "wheel/WheelController.h"

namespace Norq {

namespace {

// Serves two purposes that must agree: it is the step of the fixed clock in a headless run, and it
// turns the script's seconds into frame counts. With the fixed clock, half a second of script is
// therefore half a second of game time, however fast the frames are drawn.
constexpr double kFrame = 1.0 / 60.0;

// Takes the midpoint of corners 0 and 2, which it relies on being opposite ones. With corners at
// (100, 40) and (300, 100) the result is (200, 70), the point the script clicks.
Vector2 CenterOf(const UIRect& rect) {
    Vector3 c[4];
    rect.GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A clock some time ahead of another: the demo walks through days without waiting for them.
class ShiftedWallClock final : public WallClock {
public:
    // Keeps a reference to the base clock, so the base must outlive this object.
    explicit ShiftedWallClock(const WallClock& base) : base_(base) {}
    // Derived from the shifted milliseconds, so the seconds and the milliseconds always carry the
    // same shift.
    std::int64_t NowUtcSeconds() const override { return FloorDiv(NowUtcMillis(), 1000); }
    std::int64_t NowUtcMillis() const override { return base_.NowUtcMillis() + shiftMs_; }
    // The argument already names the moment asked about, so it goes to the base clock without
    // adding the shift a second time.
    std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const override {
        return base_.LocalOffsetSeconds(utcSeconds);
    }
    void Advance(std::int64_t seconds) { shiftMs_ += seconds * 1000; }

private:
    // Rounds down for a positive b, where plain division rounds towards zero. For -1500 / 1000 the
    // quotient is -1 and the remainder -500, so one more is taken off and the result is -2; 1500 /
    // 1000 stays 1.
    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
    const WallClock& base_;
    std::int64_t shiftMs_ = 0;
};

// The demo's steps, each a few frames of the real game loop.
class Demo {
public:
    Demo(Engine& e, InputSystem& in, RenderBackend& r, std::string dir, const GameApp::Say& say)
        : engine_(e), input_(in), renderer_(r), dir_(std::move(dir)), say_(say) {}

    // Returns false at the first step that cannot be done, with the reason in error. Most steps
    // act through Press, then wait with Until for a visible result, so a slow animation does not
    // break the script but a stuck one ends it. Missing extras, such as the paytable button, are
    // passed over without failing.
    bool Run(std::string& error) {
        if (!dir_.empty()) {
            // The error_code form reports trouble as a value instead of throwing, so it can be
            // returned as the reason. A folder that already exists is no error.
            std::error_code ec;
            std::filesystem::create_directories(dir_, ec);
            if (ec) return Fail(error, "cannot create the screenshot folder " + dir_ + ": " + ec.message());
        }
        if (!StartScreens(error)) return false;
        if (!Until([&] { return engine_.ActiveSceneNumber() == GameScenes::kLobbyScene && Idle(); }, 10))
            return Fail(error, "the lobby did not open");
        Seconds(0.5);
        Shot("02-lobby", "the lobby with a tile per machine");

        LobbyController* lobby = FindInScene<LobbyController>();
        UIButton* tile = nullptr;
        if (lobby)
            // The first tile the player can touch: the carousel's pages off the screen take no touch.
            for (UIButton* b : lobby->gameObject()->GetComponentsInChildren<UIButton>())
                if (b->IsInteractable()) {
                    tile = b;
                    break;
                }
        if (!tile) return Fail(error, "the lobby has no machine to open");
        Press(*tile);
        say_("demo: pressed the first machine tile; the loading bar runs");
        Seconds(0.3);
        Shot("03-loading", "the loading bar");
        // The scene number alone is not enough: the machine must also have finished its own setup,
        // and no window may lie over it, before the slot is used and the spin button is pressed.
        if (!Until([&] { return MachineReady() && Idle(); }, 15))
            return Fail(error, "the machine did not start");
        Seconds(0.5);
        Shot("04-machine", "the machine before a spin");

        SlotController* slot = SlotController::CurrentSlot();
        bool won = false, ended = false;
        std::vector<Connection> hooks;
        // Both handlers write to locals of this method. won stays set once a spin wins and so ends
        // the loop, while ended is cleared for every spin.
        hooks.push_back(slot->AnyWinEvent.Connect([&] { won = true; }));
        hooks.push_back(slot->EndWinCalcEvent.Connect([&](bool) { ended = true; }));
        // Stops at the first win or after 40 spins. Forty losses are no failure: the script goes
        // on and just has no winning picture.
        for (int spin = 1; spin <= 40 && !won; ++spin) {
            // Must be cleared before the press. Left over from the previous spin, it would end the
            // wait below at once, and the next press would come while the reels still turn.
            ended = false;
            if (!PressSpin()) return Fail(error, "the machine has no spin button");
            Seconds(0.4);
            if (spin == 1) Shot("05-spinning", "the reels turning");
            if (!Until([&] { return ended; }, 15)) return Fail(error, "a spin did not end");
            say_(std::string("demo: spin ") + std::to_string(spin) + (won ? " won" : " lost"));
            if (!Until([&] { return !MiniGameOnScreen(); }, 20)) return Fail(error, "the fortune wheel stayed open");
        }
        Seconds(1.0);
        // Scatters open the fortune wheel, which plays and closes by itself; the win show waits for it.
        if (!Until([&] { return !MiniGameOnScreen(); }, 20)) return Fail(error, "the fortune wheel stayed open");
        if (won) Shot("06-win", "a winning spin with its lines");

        if (UIButton* pays = FindButton("pays")) {
            Press(*pays);
            Seconds(0.8);
            Shot("07-paytable", "the paytable window");
            if (GuiController* gui = GuiController::Instance())
                for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
            Until([&] { return Idle(); }, 3);
        }

        if (GuiController* gui = GuiController::Instance()) {
            gui->ShowMessage("Good luck!", "Wins are paid into your balance.", 3.0f, nullptr);
            Seconds(0.6);
            Shot("08-message", "a message box");
            Until([&] { return Idle(); }, 6);
        }

        input_.InjectKeyPress(KeyCode::Escape);
        if (!Until([&] { return engine_.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 5))
            return Fail(error, "the back key did not lead to the lobby");
        Seconds(0.5);
        Shot("09-back-in-lobby", "back in the lobby after the back key");
        // The tiles of the machines with jackpots show their amounts as stored, above the pictures.
        if (FindInScene<JackPotInfo>()) Shot("10-lobby-jackpots", "the jackpot amounts on the machine tiles");
        // The && chain keeps the order and stops at the first false, so error holds the reason of
        // the stage that failed. The order counts: Rewards moves the clock by days, and
        // ShopAndDeal afterwards deals with what that did to the deal's timer.
        return Rewards(error) && PlayDailySpin(error) && RewardWindows(error) && ShopAndDeal(error) &&
               PromoPanel(error);
    }

private:
    // A first run's consent screen, the loading screen and the first interstitial over the lobby.
    bool StartScreens(std::string& error) {
        engine_.RunFrames(3);
        if (gpdr* consent = FindInScene<gpdr>(); consent && consent->gameObject()->activeInHierarchy()) {
            Seconds(0.5);
            Shot("consent", "the consent screen of a first run");
            UIButton* yes = consent->consentButton.get();
            if (!yes) return Fail(error, "the consent screen has no CONSENT button");
            Press(*yes);
            say_("demo: tapped CONSENT");
        }
        loader* load = FindInScene<loader>();
        if (load && load->gameObject()->activeInHierarchy()) {
            // Looks the loader up again on every check instead of keeping the pointer, because the
            // object goes away with its scene. The wait ends when the bar reaches 0.45 or the
            // loader is gone, whichever comes first.
            Until([&] { return !FindInScene<loader>() || FindInScene<loader>()->value >= 0.45f; }, 15);
            Shot("loading", "the loading screen while its bar fills");
        }
        if (!Until([&] { return engine_.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 20))
            return Fail(error, "the loading screen did not lead to the lobby");
        // Only the local ad service offers Showing and CloseButton. With any other service there
        // is nothing to wait for here, and the step counts as done.
        auto* ads = dynamic_cast<LocalAdService*>(&AdService::Current());
        if (!ads) return true;
        if (!Until([&] { return ads->Showing(); }, 8)) {
            // With --ads-fail-rate the network may have had nothing to show: the game goes on without.
            say_("demo: no house ad was loaded in time; the lobby goes on without one");
            CloseWindows();
            return true;
        }
        Seconds(0.6);
        Shot("house-ad", "the first interstitial: a house ad over the lobby");
        if (!CloseHouseAd()) return Fail(error, "the house ad did not close through its button");
        say_("demo: closed the house ad");
        // The daily reward waits for the return from the machine; its window opened under the ad.
        CloseWindows();
        return true;
    }
    // Closes an interstitial that the pacing started (its overlay first, then the ad) as a player
    // does: through the close button once it shows.
    bool CloseHouseAd() {
        // Returns true when nothing covers the game or the ad was closed, and false when no close
        // button showed within 12 seconds or the ad is still up after the click. Calling it with
        // no ad on screen costs no frames, which is why Press and PressSpin can call it every
        // time.
        auto* ads = dynamic_cast<LocalAdService*>(&AdService::Current());
        MyAds* my = MyAds::Instance();
        auto overlay = [my] { return my && my->bg && my->bg->activeSelf(); };
        if (!ads || (!overlay() && !ads->Showing())) return true;
        auto closable = [ads] {
            UIButton* close = ads->CloseButton();
            return close && close->gameObject()->activeInHierarchy();
        };
        // Also ends when both the overlay and the ad have gone by themselves. Without that second
        // condition an overlay that closes with no ad behind it would use up the whole wait and be
        // reported as a failure.
        if (!Until([&] { return closable() || (!overlay() && !ads->Showing()); }, 12)) return false;
        if (!ads->Showing()) return true;
        UIButton* close = ads->CloseButton();
        Vector2 at = CenterOf(*close->gameObject()->GetComponent<UIRect>());
        // Clicks directly and not through Press, which itself calls this method first and would
        // recurse for as long as the ad shows.
        input_.InjectClick(at);
        engine_.RunFrames(3);
        return !ads->Showing();
    }
    // The shop from the lobby's button, a pack bought through a rewarded ad, and the deal's window.
    bool ShopAndDeal(std::string& error) {
        CloseWindows();
        // The days the demo walked through left the deal in a pause: it starts anew to be seen.
        if (DealSaleController* d = DealSaleController::Instance(); d && !d->IsDealTime()) {
            d->ResetData();
            d->StartNewWorkingTimer();
            say_("demo: the deal started anew");
            Seconds(0.3);
        }
        UIButton* shop = FindButton("shop");
        if (!shop) return Fail(error, "the lobby has no SHOP button");
        Press(*shop);
        auto open = [](const char* kind) {
            IWindowManager* w = IWindowManager::Instance();
            return w && w->HasPopUpWindow(kind);
        };
        if (!Until([&] { return open(ShopTemplates::kShop); }, 2)) return Fail(error, "the shop did not open");
        Seconds(0.6);
        Shot("shop", "the shop with its packs for a rewarded ad");
        // A purchase is optional for the script: no ad service, no ad ready within 10 seconds, or
        // no reward within 30 are each reported through say and the demo goes on. Only a missing
        // WATCH AD button is a failure.
        if (dynamic_cast<SilentAds*>(&IAds::Instance())) {
            say_("demo: no ad service is installed, so no pack is bought");
        } else if (!Until([] { return IAds::Instance().isRewardReady(); }, 10)) {
            say_("demo: no rewarded ad got ready within 10 s, so no pack is bought");
        } else {
            UIButton* watch = FindButton("watch ad");
            if (!watch) return Fail(error, "the shop has no WATCH AD button");
            // Read before the press, since the reward may be paid at any frame after it. Without a
            // player object both balances read as 0.
            const std::int64_t before = SlotPlayer::Instance() ? SlotPlayer::Instance()->Coins() : 0;
            Press(*watch);
            // Takes the purchase as done only when a visible message box carries the success
            // caption; a box with another caption does not count. Without a GUI controller the
            // list is empty and the answer is false.
            auto confirmed = [] {
                GuiController* gui = GuiController::Instance();
                for (PopUpsController* w : gui ? gui->GetAllPopUps() : std::vector<PopUpsController*>{})
                    if (auto* box = dynamic_cast<WarningMessController*>(w);
                        box && box->Caption() == PurchaseEvents::kGoodCaption && box->IsVisible())
                        return true;
                return false;
            };
            if (Until(confirmed, 30)) {
                // The reward came with the end of the ad's countdown; the player closes the ad.
                CloseHouseAd();
                Seconds(0.5);
                const std::int64_t after = SlotPlayer::Instance() ? SlotPlayer::Instance()->Coins() : 0;
                say_("demo: a pack bought through a rewarded ad, balance " + std::to_string(before) + " -> " +
                     std::to_string(after));
                Shot("shop-bought", "the purchase's confirmation");
            } else {
                say_("demo: the rewarded ad did not report its reward within 30 s");
            }
        }
        CloseWindows();
        UIButton* deal = FindButton("deal");
        if (!deal) return Fail(error, "the lobby has no deal banner");
        Press(*deal);
        if (!Until([&] { return open(ShopTemplates::kDealSale); }, 2)) {
            // An ad's own screen may still cover the lobby and take the tap.
            say_("demo: the tap on the deal did not reach it; the deal window is opened directly");
            ShopTemplates::Open(ShopTemplates::DealSaleWindow());
            if (!Until([&] { return open(ShopTemplates::kDealSale); }, 2))
                return Fail(error, "the deal window did not open");
        }
        Seconds(0.6);
        Shot("deal-sale", "the deal's window with its countdown");
        CloseWindows();
        return true;
    }
    // Only with promotion addresses (--promo-base): a fresh lobby, its banner once the picture is in,
    // then the more-apps panel, which waits its own 50 seconds of game time.
    bool PromoPanel(std::string& error) {
        // With no promotion banner in the scene or no picture address, the stage counts as done
        // without doing anything.
        CrossPromo* promo = FindInScene<CrossPromo>();
        if (!promo || promo->promoImageUrl.empty()) return true;
        SceneLoader* loader = SceneLoader::Instance();
        if (!loader) return Fail(error, "there is no scene loader to reload the lobby");
        // The weak reference tells the old lobby from the new one. Waiting only for a CrossPromo
        // to be found would succeed at once with the old object, before the reload has happened.
        const Weak<CrossPromo> before(promo);
        loader->LoadScene(GameScenes::kLobbyScene);
        if (!Until([&] { return !before && FindInScene<CrossPromo>(); }, 15))
            return Fail(error, "the lobby did not open again");
        Weak<CrossPromo> banner(FindInScene<CrossPromo>());
        if (!Until([&] { return banner && banner->promoImage && banner->promoImage->sprite && Idle(); }, 10))
            return Fail(error, "the promotion banner's picture did not arrive");
        Seconds(0.5);
        Shot("promo-banner", "the lobby with the cross-promotion banner in its corner");
        moreApp* more = FindInScene<moreApp>();
        if (!more) return Fail(error, "the lobby has no more-apps panel");
        const Weak<moreApp> panel(more);
        // Holds once the panel is open and its picture has arrived. The weak reference is tested
        // first, as the panel's object could go away during the long wait.
        auto shown = [&] {
            return panel && panel->panel && panel->panel->activeSelf() && panel->uiRawImage &&
                   panel->uiRawImage->sprite;
        };
        // The limit follows the panel's own delay with 10 seconds to spare for the picture. A
        // delay of 50 gives 60 seconds, about 3600 frames.
        if (!Until(shown, more->delay + 10))
            return Fail(error, "the more-apps panel did not open with its picture");
        Seconds(0.3);
        Shot("more-apps", "the more-apps panel with the promoted game and DOWNLOAD");
        if (UIButton* close = panel->closeBtn.get()) Press(*close);
        // Press has already run the frames in which the click is handled, so the panel must be
        // closed by now. A panel with no close button ends here as well, because nothing was
        // pressed.
        if (panel->panel->activeSelf()) return Fail(error, "the more-apps panel did not close");
        return true;
    }

    // The achievements with a reached goal, the chest game before and after the pick, the level window.
    bool RewardWindows(std::string& error) {
        if (AchievementsController* ach = AchievementsController::Instance()) {
            // An entry that is gone or of another kind gives a null cast and is skipped. The count
            // is read anew for each achievement, so spins reported for an earlier one are taken
            // into account if it counted them too.
            for (const Weak<Achievement>& a : ach->achievements)
                if (auto* spins = dynamic_cast<SpinsCountAchievement*>(a.get())) {
                    // With a target of 100 and 40 spins counted, 60 events are raised. A goal
                    // already passed gives a negative number: the loop then raises nothing, and
                    // the message shows 0.
                    const int more = spins->TargetCount() - spins->CurrentCount();
                    for (int k = 0; k < more; ++k) GameEvents::RaiseSpin("demo");
                    say_("demo: " + std::to_string(std::max(0, more)) +
                         " more spins reported to reach a goal");
                }
            Seconds(0.3);
        }
        UIButton* menu = FindButton("menu");
        if (!menu) return Fail(error, "the lobby has no menu button");
        Press(*menu);
        Seconds(0.6);
        UIButton* entry = FindButton("achievements");
        if (!entry) return Fail(error, "the menu has no achievements entry");
        Press(*entry);
        Seconds(0.8);
        Shot("17-achievements", "the achievements with a reached goal and its GET button");
        if (UIButton* get = FindButton("get")) Press(*get);
        Seconds(0.5);
        CloseWindows();

        if (GuiController* gui = GuiController::Instance()) gui->ShowPopUp(ChestTemplates::ChestMiniGame());
        Seconds(1.9);
        Shot("18-chest-open", "the chest game before the pick");
        UIButton* chest = nullptr;
        // Searches every root without stopping, so the last root that holds a chest decides. A
        // chest object with no button leaves null, which the check below reports like a missing
        // chest.
        for (auto& r : engine_.Roots())
            if (ChestBehavior* c = r->GetComponentInChildren<ChestBehavior>())
                chest = c->GetComponent<UIButton>();
        if (!chest) return Fail(error, "the chest window has no chest");
        Press(*chest);
        Seconds(0.9);
        Shot("18-chest-opened", "the chest opened: its glow, coins and prize");
        Until([&] { return Idle(); }, 4);

        UIButton* level = FindButton("level window button");
        if (!level) return Fail(error, "the lobby has no level display to tap");
        Press(*level);
        Seconds(0.6);
        Shot("19-level-window", "the level window");
        CloseWindows();

        if (SlotPlayer* player = SlotPlayer::Instance()) {
            // Adds exactly what the bar lacks to reach 100: at 35 it adds 65.
            player->AddLevelProgress(100 - player->LevelProgress());
            say_("demo: the level bar filled up");
            Seconds(0.8);
            Shot("19-level-up", "the LEVEL UP box with the new level, its reward and COLLECT");
            if (UIButton* collect = FindButton("collect")) Press(*collect);
            Until([&] { return Idle(); }, 3);
        }
        return true;
    }
    // Asks every open window to close, then gives them up to 3 seconds to go. The result of the
    // wait is not passed on, so a caller that needs a clear screen has to check Idle itself.
    void CloseWindows() {
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        Until([&] { return Idle(); }, 3);
    }

    // The lobby's daily reward and time gift, on a clock the demo moves a day at a time.
    bool Rewards(std::string& error) {
        if (!DailyRewardController::Instance() || !TimeGiftController::Instance())
            return Fail(error, "the lobby has no daily reward or time gift");
        // The shifted clock is built on whatever clock was set before, so a clock chosen on the
        // command line still counts underneath.
        const WallClock* previous = &Time::Wall();
        ShiftedWallClock clock(*previous);
        Time::SetWallClock(&clock);
        const bool ok = RewardSteps(clock, error);
        // The shifted clock is a local, so the former one must be set again before this method
        // returns, or Time would keep a pointer to a destroyed object. RewardSteps has many exits,
        // and keeping them in a method of their own lets this one line serve them all. The game's
        // time jumps back by the days walked through.
        Time::SetWallClock(previous);
        return ok;
    }
    bool RewardSteps(ShiftedWallClock& clock, std::string& error) {
        // Asks for a visible window of the daily reward's kind, not just one in the list, so that
        // COLLECT is not pressed while the window is still hidden.
        auto windowShown = [] {
            GuiController* gui = GuiController::Instance();
            for (PopUpsController* w : gui ? gui->GetAllPopUps() : std::vector<PopUpsController*>{})
                if (w->description == DailyRewardTemplates::kDailyReward && w->IsVisible()) return true;
            return false;
        };
        // Presses COLLECT and succeeds only when no window is left within 4 seconds. A missing
        // button also gives false, so the caller's message covers both cases.
        auto take = [&]() -> bool {
            UIButton* collect = FindButton("collect");
            if (!collect) return false;
            Press(*collect);
            return Until([&] { return Idle(); }, 4);
        };
        // A first visit's reward opens by itself a moment after the lobby starts.
        if (!Until(windowShown, 4)) return Fail(error, "the daily reward window did not open");
        if (!take()) return Fail(error, "the daily reward window did not close after the take");
        Seconds(1.2);
        Shot("12-gift-countdown", "the header with the time gift counting down");
        // Two more days taken, and the fourth waiting: the row shows three taken days.
        for (int day = 2; day <= 4; ++day) {
            // Moves 86401 seconds, one more than a day, so a wait of exactly 24 hours is over.
            // Three rounds add up to 259203 seconds.
            clock.Advance(24 * 3600 + 1);
            // Gives the controllers some frames to notice the new day before the window is asked
            // for. The lobby is not started again here, so the script opens the window itself.
            Seconds(0.2);
            if (DailyRewardGUIController* opener = FindInScene<DailyRewardGUIController>())
                opener->ShowRewardPopUp(0);
            if (!Until(windowShown, 3)) return Fail(error, "the daily reward window did not open again");
            Seconds(0.3);
            if (day == 4) Shot("13-daily-reward", "the daily reward window on day 4, three days taken");
            if (!take()) return Fail(error, "the daily reward window did not close after the take");
        }
        say_("demo: took four daily rewards, balance " + std::to_string(SlotPlayer::Instance()->Coins()));
        TimeGiftController* gift = TimeGiftController::Instance();
        if (!Until([&] { return gift->HaveGift(); }, 2))
            return Fail(error, "the time gift did not get ready");
        Seconds(0.5);
        Shot("14-gift", "the header with the time gift ready");
        UIButton* button = FindButton("gift");
        if (!button) return Fail(error, "the header has no gift button");
        Press(*button);
        // The two frames inside Press are enough for the tap to be handled, so a gift still
        // waiting here means the tap did not reach the button.
        if (gift->HaveGift()) return Fail(error, "the gift button did not take the gift");
        Seconds(0.25);
        Shot("14-gift-taken", "the gift's coins flying up and the next countdown");
        Seconds(1.5);
        return true;
    }

    // The lobby's free turn of the fortune wheel: open it from the header, tap SPIN, watch it turn
    // and stop.
    bool PlayDailySpin(std::string& error) {
        DailySpinController* daily = FindInScene<DailySpinController>();
        // Having no free turn to play is a normal state, so the stage counts as done.
        if (!daily || !daily->HaveDailySpin()) return true;
        UIButton* open = daily->GetComponent<UIButton>();
        NorqFW::FortuneWheelInstantiator* fw = daily->fwInstantiator.get();
        if (!open || !fw) return Fail(error, "the daily spin has no button or no wheel");
        Press(*open);
        // The wheel is created over several frames. Its pointer is taken only after creation has
        // finished, so that its button and rectangle can be relied on below.
        if (!Until([&] { return fw->MiniGame() && !fw->CreateInProcess(); }, 3))
            return Fail(error, "the daily spin did not open the wheel");
        Seconds(0.3);
        NorqFW::WheelController* wheel = fw->MiniGame();
        NorqFW::SpinButton* spin = wheel ? wheel->spinButton.get() : nullptr;
        auto* hub = spin ? spin->gameObject()->GetComponent<UIRect>() : nullptr;
        if (!hub) return Fail(error, "the wheel has no SPIN button");
        // The wheel's button is its own type and not a UIButton, so Press cannot take it; the
        // click goes to the centre of its rectangle instead.
        input_.InjectClick(CenterOf(*hub));
        engine_.RunFrames(2);
        if (!wheel->Spinning()) return Fail(error, "the wheel's SPIN did not start a turn");
        say_("demo: tapped the wheel's SPIN");
        Seconds(1.6);
        Shot("15-wheel-turning", "the fortune wheel turning, its lamps running round");
        if (!Until([&] { return !wheel->Spinning(); }, 10)) return Fail(error, "the wheel did not stop");
        Seconds(0.6);
        Shot("16-wheel-stopped", "the wheel stopped with the prize sector lit");
        // Asks the instantiator whether the wheel is still there instead of using the wheel
        // pointer, which is no longer valid once the wheel has been closed and destroyed.
        if (!Until([&] { return !fw->MiniGame() && Idle(); }, 6)) return Fail(error, "the wheel did not close");
        return true;
    }
    // Returns false in every case, so a step can store its reason and leave in one return
    // statement.
    bool Fail(std::string& error, const std::string& why) {
        error = why;
        return false;
    }
    // Gives the first match in the order of the roots, or null. The pointer is good only while its
    // scene lives, so it must be looked up again or held weakly across a scene change.
    template <class T>
    T* FindInScene() const {
        for (auto& r : engine_.Roots())
            if (T* t = r->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Matches the object's name exactly and returns the first hit, without checking that the
    // button can be pressed. Names such as "collect" are used by more than one window, so the
    // script closes one window before it looks for a button in the next.
    UIButton* FindButton(const std::string& name) const {
        for (auto& r : engine_.Roots())
            for (UIButton* b : r->GetComponentsInChildren<UIButton>())
                if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // Without a GUI controller there can be no window, so the answer is true; waits that run while
    // a scene changes then do not fail on a null pointer.
    bool Idle() const {
        GuiController* gui = GuiController::Instance();
        return !gui || gui->HasNoPopUp();
    }
    bool MiniGameOnScreen() const {
        SlotEvents* e = SlotEvents::Instance();
        return e && e->MiniGameStarted();
    }
    // Treats scene numbers from 2 up as machines. The slot must exist and report itself
    // initialized, which lets the caller use CurrentSlot right after this holds.
    bool MachineReady() const {
        SlotController* slot = SlotController::CurrentSlot();
        return engine_.ActiveSceneNumber() >= 2 && slot && slot->Initialized();
    }
    // First clears a house ad, which would take the click meant for the button. That may run many
    // frames, so the button must outlive them. A button with a rectangle is clicked through the
    // input system as a player would; one without has its handler called directly. The frames at
    // the end let the effect show before the caller looks.
    void Press(UIButton& b) {
        CloseHouseAd();
        if (auto* rect = b.gameObject()->GetComponent<UIRect>()) {
            input_.InjectClick(CenterOf(*rect));
        } else {
            b.onClick();
        }
        engine_.RunFrames(2);
    }
    // Looks the button up after the ad is closed, as frames pass in between. A true result means
    // the click was sent, not that a spin began: the caller learns that from the spin's end event.
    // Without a rectangle the button's own state is checked first, since the direct call bypasses
    // the input system.
    bool PressSpin() {
        CloseHouseAd();
        SpinButtonBehavior* spin = FindInScene<SpinButtonBehavior>();
        if (!spin) return false;
        if (auto* rect = spin->gameObject()->GetComponent<UIRect>()) {
            input_.InjectClick(CenterOf(*rect));
            engine_.RunFrames(2);
            return true;
        }
        if (!spin->IsInteractable()) return false;
        spin->ClickEvent();
        engine_.Tick();
        return true;
    }
    // Returns whether the condition came true within the limit. The limit is a number of frames,
    // about 600 for 10 seconds, with any fraction cut off. In a window, where frames last as long
    // as they last, the real time can differ.
    bool Until(const std::function<bool()>& cond, double seconds) {
        return engine_.RunUntil(cond, static_cast<int>(seconds / kFrame));
    }
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s / kFrame)); }
    // Without a folder the step is only announced. A picture that cannot be saved is reported in
    // the message but does not stop the demo.
    void Shot(const std::string& name, const std::string& what) {
        if (dir_.empty()) {
            say_("demo: " + what);
            return;
        }
        // For the folder "shots" and the name "07-paytable" this gives shots/07-paytable.png.
        const std::string path = (std::filesystem::path(dir_) / (name + ".png")).string();
        const bool ok = renderer_.SaveScreenshot(path);
        say_("demo: " + what + (ok ? " -> " + path : " (screenshot failed)"));
    }

    Engine& engine_;
    InputSystem& input_;
    RenderBackend& renderer_;
    std::string dir_;
    // A reference and not a copy: the caller's function must live as long as the demo object does.
    const GameApp::Say& say_;
};

}  // namespace

GameApp::MachineSceneFactory GameApp::DefaultMachineScene() {
    // A machine that cannot be built is only logged. The factory returns nothing, so the code that
    // loads the scene is not told.
    return [](const std::string& machineID) {
        if (!MachineSceneLayout::BuildMachineScene(machineID))
            Log::Error("Machine " + machineID + " could not be built");
    };
}

GameSceneOptions GameApp::PlayerScenes() {
    GameSceneOptions scenes;
    scenes.buildMachineScene = DefaultMachineScene();
    scenes.askConsent = true;
    scenes.loaderSpeed = 1;
    // Asks for the page opener at the moment of the tap, so the replacement Run makes for headless
    // runs takes effect here too.
    scenes.openUrl = [](const std::string& url) { PageOpener::Instance().Open(url); };
    return scenes;
}

void GameApp::InstallHouseAds(double failRate) {
    LocalAdOptions ads;
    // Brings any rate into the range 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    ads.failRate = std::clamp(failRate, 0.0, 1.0);
    // Its own stream, from the run's seed: the house ads never move the machines' draws.
    ads.seed = Random::Seed();
    ads.creative = &GameScenes::BuildHouseAd;
    AdService::Install(std::make_unique<LocalAdService>(std::move(ads)));
}

bool GameApp::PlayDemo(Engine& engine, InputSystem& input, RenderBackend& renderer, const std::string& dir,
                       const Say& say, std::string& error) {
    // The demo object lives just for this one call, which is long enough for the references it
    // keeps to the arguments.
    return Demo(engine, input, renderer, dir, say).Run(error);
}

// Returns 0 after a normal end, and 1 when the renderer or the settings store cannot be used or
// the demo fails. The declaration order of the locals is part of the design: they are destroyed in
// reverse, so input goes first, then the engine, the clock, the sound and the renderer.
int GameApp::Run(const GameAppOptions& options, const Say& say) {
    // The window and the sound device close after the engine: its scene objects hold their pictures
    // and sounds until the engine has destroyed them.
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<AudioDevice> audio;
    // The clock the reward timers read, when the command line moves it; it outlives the engine.
    std::unique_ptr<WallClock> wall;
    // A fixed start moment wins over an offset when both are given. With neither, wall stays empty
    // and the clock Time already has is left in place.
    if (options.nowUtc)
        wall = std::make_unique<EngineWallClock>(*options.nowUtc);
    else if (options.clockOffset != 0)
        wall = std::make_unique<OffsetWallClock>(options.clockOffset);
    Engine engine;
    if (wall) Time::SetWallClock(wall.get());
    Log::SetMinLevel(options.logLevel);
    std::string error;
    RenderOptions look;
    look.headless = options.headless;
    look.windowWidth = options.width;
    look.windowHeight = options.height;
    renderer = RenderBackend::Create(look, &error);
    if (!renderer) {
        std::fprintf(stderr, "slots: %s\nslots: without a display, run `slots --headless` to watch a demo.\n",
                     error.c_str());
        return 1;
    }
    // Must come before the house ads are installed, since they take their seed from Random, and
    // before any scene is loaded. Without a seed option the generator is left as it is.
    if (options.seed) Random::InitState(*options.seed);

    // A window plays the player's own saved game; a headless run keeps to itself unless told otherwise.
    if (!options.storePath.empty()) {
        std::string why;
        if (auto store = SqliteSettingsBackend::Open(options.storePath, &why))
            SettingsStore::SetBackend(std::move(store));
        else
            return std::fprintf(stderr, "slots: cannot open the settings store %s: %s\n",
                                options.storePath.c_str(), why.c_str()),
                   1;
    } else if (!options.headless) {
#ifdef __EMSCRIPTEN__
        // In a browser the store lives in the page's storage; a page that has none plays on in memory.
        WebStore::InstallPlayerStore();
#else
        std::string why;
        // A second game on the player's store would overwrite the first one's coins: it does not start.
        // Any other trouble leaves a game on defaults whose windows say that nothing is kept.
        if (!SqliteSettingsBackend::InstallPlayerStore(&why) && why == SqliteSettingsBackend::inUseReason)
            return std::fprintf(stderr, "slots: the game is already running on this player's store: %s\n",
                                why.c_str()),
                   1;
#endif
    } else {
        SettingsStore::UseMemory();
    }

    audio = AudioDevice::Open();
    if (options.headless)
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(kFrame));
    else
        engine.SetFrameClock(std::make_unique<SteadyFrameClock>());
    // Without a window there is no player to see a page: the addresses are only logged.
    if (options.headless)
        PageOpener::Instance().spawn = [](const std::string&, const std::vector<std::string>& argv) {
            Log::Info("headless: not starting " + argv.front() + " for " + argv.back());
            return 0;
        };
    // Declared after the renderer and the engine, so it is destroyed before both of them.
    InputSystem input(renderer.get());
    input.Attach(engine);
    renderer->Attach(engine);

    // The ad service and the scene list are in place before the start scene is loaded, because the
    // scenes use them as soon as they run.
    InstallHouseAds(options.adsFailRate);
    GameSceneOptions scenes = PlayerScenes();
    scenes.promo = options.promo;
    GameScenes::Register(engine, scenes);
    engine.LoadScene(GameScenes::kStartScene);

    int code = 0;
    // A headless run plays the demo even when it was not asked for, as there is nobody to play.
    if (options.demo || options.headless) {
        if (!PlayDemo(engine, input, *renderer, options.screenshotDir, say, error)) {
            std::fprintf(stderr, "slots: the demo stopped: %s\n", error.c_str());
            // Only the exit code is set here; the run still goes on to detach the devices and save
            // the settings below.
            code = 1;
        } else {
            say("demo: done");
        }
    } else {
#ifdef __EMSCRIPTEN__
        // The browser calls the frames; this call does not return, so everything above stays alive.
        WebHooks::Attach(engine);
        WebMainLoop::Run([&engine] {
            engine.Tick();
            return !engine.QuitRequested();
        });
#endif
        // Frames are counted from 0, so a limit of 3 allows the ticks 0, 1 and 2. The limit holds
        // for this loop and not for the demo, which has its own waits.
        for (int frame = 0; !engine.QuitRequested(); ++frame) {
            if (options.maxFrames > 0 && frame >= options.maxFrames) break;
            engine.Tick();
        }
    }
    // Both are detached while the engine still exists, and the settings are saved last, after the
    // final frame has made its changes.
    renderer->Detach();
    input.Detach();
    SettingsStore::Save();
    return code;
}

}  // namespace Norq
