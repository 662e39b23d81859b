/*
 * Builds the game's windows in code: each function returns a template whose lambda assembles the
 * window when it is instantiated. Most of them put a controller on the root, call MakeDialog for
 * the shade, panel and fader, adjust the opening and closing animation, and then fill the panel.
 * LoadingWindow assembles its own full-screen layout instead. The notices leave their message text
 * empty and give the controller a handle to it, so the amount or wording arrives later; BigWinBox
 * and CountUpBox reformat amounts sent as plain digits. Button callbacks hold weak handles,
 * because a tap may outlast the object it refers to.
 */
#include "game/WindowTemplates.h"

#include <cctype>

#include "game/AchievementTemplates.h"
#include "game/FpsReadout.h"
#include "game/UiBuilder.h"
#include "game/WindowFit.h"
#include "platform/AudioClip.h"
#include "platform/Time.h"
#include "platform/UISlider.h"
#include "services/RateUsButton.h"
#include "services/SupportButton.h"
#include "spin/BalanceGUIController.h"
#include "ui/ApplicationQuit.h"
#include "ui/GUIMusicSoundButtonBehavior.h"
#include "ui/GuiFader_v2.h"
#include "ui/LoadingShow.h"
#include "ui/MainMenuController.h"
#include "ui/PSlider.h"
#include "ui/ShowGuiPopUp.h"
#include "ui/TurboButtonBehavior.h"
#include "ui/UIRowLayout.h"
#include "ui/VolumeController.h"
#include "ui/WarningMessController.h"
#include "ui/WinCelebration.h"
#include "widgets/ToggleButton.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
// The headline yellow of the notices.
constexpr Color kBright{1.0f, 0.9f, 0.2f, 1};
constexpr Color kShade{0.02f, 0.0f, 0.08f, 0.62f};

// The skeleton every dialog shares: a full-screen shade and a panel in the middle.
struct Dialog {
    GameObject* root;
    GuiFader_v2* fader;
    // Returned so that a window can change the shade after the skeleton is built, as the win tiers
    // and the jackpot do with its alpha.
    UIImage* shade;
    UIImage* panel;
};

// Adds the UIRect, the fader and the screen fit to root, so a window must call it once and must
// not add these itself. An empty caption creates no text at all, which leaves the place free for a
// headline the window draws and keeps a handle to.
Dialog MakeDialog(GameObject& root, Vector2 panelSize, const std::string& caption) {
    root.AddComponent<UIRect>()->Fill();
    auto* fader = root.AddComponent<GuiFader_v2>();
    UIImage* shade = UiBuilder::Shade(&root, "background", kShade);
    UIImage* panel = UiBuilder::Panel(&root, "panel", kCenter, {0, 0}, panelSize);
    // The fader gets the shade and the panel separately, so it can treat the backdrop and the
    // moving panel as two parts.
    fader->backGround = shade->gameObject()->GetComponent<UIRect>();
    fader->guiPanel = panel->gameObject()->GetComponent<UIRect>();
    fader->winOptions.instantiatePosition = Position::Center;
    // Safe to add while the panel is still empty: the panel's design size and its children's
    // places are recorded at the first fit, after the template has filled it. On a 720 wide screen
    // a panel of 760 is then narrowed to 688, while one of 640 keeps its width.
    WindowFit::Add(root, fader->guiPanel.get());
    if (!caption.empty()) {
        // The caption hangs from the panel's top edge and leaves 40 units free on each side.
        UIText* t = UiBuilder::Text(panel->gameObject(), "caption", caption, 38, {0.5f, 1}, {0, -52},
                                    {panelSize.x - 80, 56}, TextAnchor::MiddleCenter, UiBuilder::kGold);
        t->fontStyle = FontStyle::Bold;
    }
    return Dialog{&root, fader, shade, panel};
}

// The big bold lines of the notices: a headline or an amount, drawn with an outline of its own.
UIText* BoldText(GameObject* panel, const std::string& name, const std::string& text, int fontSize,
                 Vector2 anchor, Vector2 position, Vector2 box, Color color, float outline,
                 Color outlineColor) {
    UIText* t =
        UiBuilder::Text(panel, name, text, fontSize, anchor, position, box, TextAnchor::MiddleCenter, color);
    // UiBuilder::Text has no parameters for style or outline, so they are set on the finished
    // text.
    t->fontStyle = FontStyle::Bold;
    t->outlineWidth = outline;
    t->outlineColor = outlineColor;
    return t;
}

// Sets the entry to a growing scale with a slight overshoot and the exit to a fade. A window that
// wants a slower entry changes inScaleAnim after this call, since an earlier change would be
// overwritten.
void PopFromCentre(GuiFader_v2& fader) {
    fader.winOptions.inAnim = WinAnimType::Scale;
    fader.winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.3f};
    fader.winOptions.inEase = EaseAnim::EaseOutBack;
    fader.winOptions.outAnim = WinAnimType::AlphaFade;
    fader.winOptions.outFadeAnim = FadeAnim{0.2f};
}

// The coins arrive as plain digits; shown with their thousands grouped, like the balance.
class BigWinBox : public WarningMessController {
public:
    // Only a message made entirely of digits is rewritten: "1234567" is regrouped, while an empty
    // text or one with a sign, comma or letter stays as it was sent. The number must fit in a long
    // long, because std::stoll throws on anything larger.
    void RefreshWindow() override {
        const std::string digits = Message();
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return;
        SetMessageText(BalanceGUIController::FormatCoins(std::stoll(digits), "0,0"));
    }
};

// The coins arrive as plain digits and count up from nothing over countTime, on whole coins.
class CountUpBox : public WarningMessController {
public:
    // In seconds. At zero or below, the first Update shows the full amount.
    float countTime = 3;

    // Starts the count when the message is a plain number; the visible steps then come from
    // Update. Any other message returns early and leaves the text and the counting state
    // untouched. As in BigWinBox the number must fit in a long long.
    void RefreshWindow() override {
        const std::string digits = Message();
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return;
        amount_ = std::stoll(digits);
        elapsed_ = 0;
        counting_ = true;
        // Replaces the raw digits at once, so the final amount does not flash up before the first
        // Update.
        Write(0);
    }
    // Turns the elapsed time into thousandths of countTime and shows that part of the amount,
    // rounded down to a whole coin. With 12345 coins and 1.5 of 3 seconds gone, permille is 500
    // and the text shows 6172. The share is capped at 1, so a long frame cannot overshoot the
    // amount.
    void Update() override {
        if (!counting_) return;
        elapsed_ += Time::deltaTime();
        const float share = countTime > 0 ? std::min(1.0f, elapsed_ / countTime) : 1.0f;
        const auto permille = static_cast<std::int64_t>(share * 1000);
        // The product is formed in 128 bits because a large amount times 1000 can exceed 64 bits.
        // Working in integers also makes the last step exact: at permille 1000 the result is
        // amount_ itself, without the rounding a float would bring.
        Write(static_cast<std::int64_t>(static_cast<__int128>(amount_) * permille / 1000));
        // Checked after writing, so the full amount has been shown before the count stops.
        if (permille >= 1000) counting_ = false;
    }
    std::int64_t Amount() const { return amount_; }

private:
    void Write(std::int64_t v) { SetMessageText(BalanceGUIController::FormatCoins(v, "0,0")); }
    std::int64_t amount_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
};

// Works byte by byte on its own copy of the string. The cast to unsigned char is needed because
// std::toupper is undefined for negative values other than EOF, which a plain char above 127 can
// become.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The general question or notice window. Its caption, message and three buttons are created here
// with neutral content and handed to the controller, which the code that opens the window works
// through.
Template WindowTemplates::MessageBox() {
    return Template(kMessageBox, [](GameObject& root) {
        auto* box = root.AddComponent<WarningMessController>();
        // No caption is asked for here, because the box needs a handle to a caption text whose
        // wording is set later.
        Dialog d = MakeDialog(root, {640, 360}, "");
        PopFromCentre(*d.fader);
        GameObject* panel = d.panel->gameObject();
        UIText* caption = UiBuilder::Text(panel, "caption", "", 38, {0.5f, 1}, {0, -52}, {560, 56},
                                          TextAnchor::MiddleCenter, UiBuilder::kGold);
        caption->fontStyle = FontStyle::Bold;
        UIText* message = UiBuilder::Text(panel, "message", "", 28, kCenter, {0, 14}, {560, 150});
        // Messages can be longer than one line, so they wrap within the 560 wide box.
        message->wrap = true;
        box->caption = caption;
        box->message = message;

        // The row has room for all three buttons: 3 * 170 + 2 * 20 = 550 of its 580 units.
        GameObject* row = UiBuilder::Rect(panel, "buttons", {0.5f, 0}, {0, 70}, {580, 80});
        row->AddComponent<UIRowLayout>()->spacing = 20;
        // The callbacks live in the buttons, so they hold the controller weakly and do nothing
        // once it is gone.
        const Weak<WarningMessController> self(box);
        // The buttons all start at the row's centre; the row layout gives them their real places.
        UIButton* yes = UiBuilder::Button(row, "yes", "green", "OK", kCenter, {0, 0}, {170, 74});
        yes->onClick.AddPermanent([self] {
            if (self) self->Yes_Click();
        });
        UIButton* no = UiBuilder::Button(row, "no", "red", "NO", kCenter, {0, 0}, {170, 74});
        no->onClick.AddPermanent([self] {
            if (self) self->No_Click();
        });
        UIButton* cancel = UiBuilder::Button(row, "cancel", "grey", "CANCEL", kCenter, {0, 0}, {170, 74});
        cancel->onClick.AddPermanent([self] {
            if (self) self->Cancel_Click();
        });
        box->yesButton = yes;
        box->noButton = no;
        box->cancelButton = cancel;
        // Arranged once here, after the last button has been added, so that they do not lie on top
        // of each other at first.
        row->GetComponent<UIRowLayout>()->Arrange();
    });
}

// Fills the whole screen and shows no buttons. It skips MakeDialog, so it has neither a shade nor
// a screen fit, and LoadingShow receives the pictures, the label and the bar it works with.
Template WindowTemplates::LoadingWindow() {
    return Template(kLoadingWindow, [](GameObject& root) {
        root.AddComponent<UIRect>()->Fill();
        auto* window = root.AddComponent<PopUpsController>();
        window->playOpen = window->playClose = false;
        auto* fader = root.AddComponent<GuiFader_v2>();
        fader->winOptions.instantiatePosition = Position::AsIs;
        fader->winOptions.inFadeAnim = FadeAnim{0.25f};
        fader->winOptions.outFadeAnim = FadeAnim{0.3f};

        // The backdrop is opaque from the first frame and only the panel fades in: the scene under
        // the window goes at once, so that its texts never show through the window's own.
        UIImage* back = UiBuilder::Image(&root, "background", UiBuilder::Art("background", 1280, 720),
                                         kCenter, {0, 0}, {1280, 720});
        // Replaces the fixed 1280 by 720 size just given, so the backdrop covers screens of other
        // shapes too.
        back->gameObject()->GetComponent<UIRect>()->Fill();
        GameObject* panel = UiBuilder::Rect(&root, "panel", kCenter, {0, 0}, {900, 520});
        // Only the panel is given to the fader; the backdrop is left out so that it does not fade.
        fader->guiPanel = panel->GetComponent<UIRect>();
        auto* show = root.AddComponent<LoadingShow>();

        const char* symbols[] = {"cherry", "seven", "bell", "diamond", "watermelon"};
        // Subtracting 2 centres the row of five: the pictures stand at -280, -140, 0, 140 and 280,
        // and go into the show's list from left to right.
        for (int i = 0; i < 5; ++i) {
            UIImage* symbol = UiBuilder::Image(panel, symbols[i], UiBuilder::Art(symbols[i], 128, 128),
                                               kCenter, {(i - 2) * 140.0f, 160}, {112, 112});
            symbol->preserveAspect = true;
            show->pictures.emplace_back(symbol->gameObject());
        }
        UIText* title = UiBuilder::Text(panel, "title", "NORQ SLOTS", 84, kCenter, {0, 30}, {900, 110},
                                        TextAnchor::MiddleCenter, UiBuilder::kGold);
        title->fontStyle = FontStyle::Bold;
        title->outlineWidth = 3;
        UiBuilder::Text(panel, "subtitle", "Spin, win and collect!", 30, kCenter, {0, -46}, {800, 40});
        show->label = UiBuilder::Text(panel, "loading", "LOADING...", 26, kCenter, {0, -98}, {600, 36});

        UIImage* track = UiBuilder::Image(panel, "bar", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                          {0, -150}, {640, 52});
        track->type = UIImage::Type::Sliced;
        // The 24 unit borders are half the picture's height of 48, so the rounded ends keep their
        // shape while the middle stretches.
        track->sliceBorder = {24, 24, 24, 24};
        // 612 of the track's 640 units leaves 14 free at each end, so the fill stays within the
        // rounded rim.
        UIImage* fill = UiBuilder::Image(track->gameObject(), "fill", UiBuilder::Art("bar_fill", 400, 32),
                                         kCenter, {0, 0}, {612, 32});
        // Progress is shown by revealing more of the picture, not by resizing it, so the rect
        // keeps its full width from the start and only fillAmount begins at 0.
        fill->type = UIImage::Type::Filled;
        fill->fillMethod = UIImage::FillMethod::Horizontal;
        fill->fillAmount = 0;
        auto* bar = fill->gameObject()->AddComponent<PSlider>();
        bar->fillImage = fill;
        show->bar = bar;
    });
}

// Enters from above the screen and leaves below it. Each switch carries its own behaviour
// component, while the volume slider reports to a controller on the root.
Template WindowTemplates::SettingsWindow() {
    return Template(kSettings, [](GameObject& root) {
        auto* window = root.AddComponent<PopUpsController>();
        Dialog d = MakeDialog(root, {620, 660}, "SETTINGS");
        // Replaces the fader's whole set of options, including the start position MakeDialog
        // chose. The start position and both easings therefore have to be set after this line.
        d.fader->winOptions = WindowOpions(MoveAnim{Position::Center, 0.4f, {}, false},
                                           MoveAnim{Position::MiddleBottomOut, 0.3f, {}, false});
        d.fader->winOptions.instantiatePosition = Position::MiddleTopOut;
        d.fader->winOptions.inEase = EaseAnim::EaseOutBack;
        d.fader->winOptions.outEase = EaseAnim::EaseInBack;
        GameObject* panel = d.panel->gameObject();

        // Labels share one left edge and the controls one right edge, each label level with its control.
        constexpr float labelsLeft = -250, controlsRight = 240;
        // Adds one label and its icon switch at height y. Positions are those of centres, so half
        // the width is added on the left and taken off on the right: the 260 wide label at -250 +
        // 130 begins at -250, and the 84 wide icon at 240 - 42 ends at 240.
        auto addSwitch = [&](const std::string& label, SoundMusic which, float y) {
            UiBuilder::Text(panel, label, label, 30, kCenter, {labelsLeft + 130, y}, {260, 60},
                            TextAnchor::MiddleLeft);
            const std::string icon = which == SoundMusic::Sound ? "sound" : "music";
            UIButton* b = UiBuilder::IconButton(panel, label + " switch",
                                                UiBuilder::Art("icon_" + icon + "_on", 96, 96), kCenter,
                                                {controlsRight - 42, y}, {84, 84});
            auto* behaviour = b->gameObject()->AddComponent<GUIMusicSoundButtonBehavior>();
            behaviour->soundOrMusic = which;
            behaviour->buttonSpriteOn = UiBuilder::Art("icon_" + icon + "_on", 96, 96);
            behaviour->buttonSpriteOff = UiBuilder::Art("icon_" + icon + "_off", 96, 96);
        };
        addSwitch("Sound", SoundMusic::Sound, 190);
        addSwitch("Music", SoundMusic::Music, 100);

        // A narrower label than the others, 140 instead of 260, to make room for the slider. Its
        // offset of 70 still starts it at -250 and it ends at -110, just before the track begins
        // at -100.
        UiBuilder::Text(panel, "Volume", "Volume", 30, kCenter, {labelsLeft + 70, 10}, {140, 60},
                        TextAnchor::MiddleLeft);
        UIImage* track = UiBuilder::Image(panel, "volume", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                          {controlsRight - 170, 10}, {340, 44});
        track->type = UIImage::Type::Sliced;
        track->sliceBorder = {22, 22, 22, 22};
        auto* slider = track->gameObject()->AddComponent<UISlider>();
        GameObject* area = UiBuilder::FullRect(track->gameObject(), "fill area");
        // Insets the area by 8 on each side, so the fill and the handle stay inside the track's
        // rim.
        area->GetComponent<UIRect>()->Fill(8, 8, 8, 8);
        UIImage* fill =
            UiBuilder::Image(area, "fill", UiBuilder::Art("bar_fill", 400, 32), kCenter, {0, 0}, {0, 0});
        fill->type = UIImage::Type::Sliced;
        fill->sliceBorder = {14, 14, 14, 14};
        // Starts out covering the area; the slider gets this rect as its fillRect below.
        fill->gameObject()->GetComponent<UIRect>()->Fill();
        UIImage* handle =
            UiBuilder::Image(area, "handle", UiBuilder::Art("coin", 96, 96), kCenter, {0, 0}, {52, 52});
        // The handle must not catch the touch itself, so that a press on it reaches the track,
        // where the slider component sits.
        handle->raycastTarget = false;
        slider->fillRect = fill->gameObject()->GetComponent<UIRect>();
        slider->handleRect = handle->gameObject()->GetComponent<UIRect>();
        auto* volume = root.AddComponent<VolumeController>();
        volume->volumeTouchSlider = slider;
        // The slider and the volume controller are separate objects, so the link is weak and
        // checked on each change.
        slider->onValueChanged.AddPermanent([v = Weak<VolumeController>(volume)](float value) {
            if (v) v->SetVolume(value);
        });

        // Faster reels and shows; what a spin pays stays the same.
        UiBuilder::Text(panel, "Turbo", "Turbo", 30, kCenter, {labelsLeft + 130, -80}, {260, 60},
                        TextAnchor::MiddleLeft);
        UIButton* turbo = UiBuilder::Button(panel, "Turbo switch", "grey", "OFF", kCenter,
                                            {controlsRight - 70, -80}, {140, 72});
        auto* turboSwitch = turbo->gameObject()->AddComponent<TurboButtonBehavior>();
        // Relies on UiBuilder::Button naming its text child "label". The result is used without a
        // check, so the name must stay the same in both places.
        turboSwitch->textOnOff = turbo->gameObject()->FindChild("label")->GetComponent<UIText>();
        turboSwitch->buttonSpriteOn = UiBuilder::Art("button_wide_green", 220, 96);
        turboSwitch->buttonSpriteOff = UiBuilder::Art("button_wide_grey", 220, 96);

        // The frame-rate readout in the corner of every scene; the choice is kept for later runs.
        UiBuilder::Text(panel, "FPS", "FPS", 30, kCenter, {labelsLeft + 130, -170}, {260, 60},
                        TextAnchor::MiddleLeft);
        UIButton* fps = UiBuilder::Button(panel, "FPS switch", "grey", "OFF", kCenter,
                                          {controlsRight - 70, -170}, {140, 72});
        auto* fpsSwitch = fps->gameObject()->AddComponent<ToggleButton>();
        fpsSwitch->onSprite = UiBuilder::Art("button_wide_green", 220, 96);
        fpsSwitch->offSprite = UiBuilder::Art("button_wide_grey", 220, 96);
        fpsSwitch->onOffText = Weak<UIText>(fps->gameObject()->FindChild("label")->GetComponent<UIText>());
        // Brings the switch in line with the stored choice without raising its event, so opening
        // the window does not count as a change by the player.
        fpsSwitch->SetOnWithoutNotify(FpsReadout::Shown());
        // Passes on the switch's own state, so the readout follows what the switch shows and needs
        // no second flag here.
        fpsSwitch->clickEvent.AddPermanent([t = Weak<ToggleButton>(fpsSwitch)] {
            if (t) FpsReadout::SetShown(t->IsOn());
        });

        UIButton* closeButton =
            UiBuilder::Button(panel, "close", "blue", "CLOSE", {0.5f, 0}, {0, 66}, {220, 78});
        closeButton->onClick.AddPermanent([w = Weak<PopUpsController>(window)] {
            if (w) w->CloseWindow();
        });
    });
}

// Both arguments are taken and captured by value, because the template may be instantiated, and
// its buttons tapped, long after this call has returned. The lambda inside the reset button holds
// its own copy of resetPlayer.
Template WindowTemplates::MainMenu(std::function<void()> resetPlayer, PromoSettings pages) {
    return Template(kMainMenu, [resetPlayer, pages](GameObject& root) {
        auto* window = root.AddComponent<MainMenuController>();
        Dialog d = MakeDialog(root, {520, 640}, "MENU");
        PopFromCentre(*d.fader);
        GameObject* panel = d.panel->gameObject();
        // Held as the base type, since the callbacks need nothing more than CloseWindow.
        const Weak<PopUpsController> self(window);

        UIButton* achievements =
            UiBuilder::Button(panel, "achievements", "green", "ACHIEVEMENTS", kCenter, {0, 180}, {320, 78});
        AchievementTemplates::MenuFlag(achievements->gameObject(), 30);
        // Opens the achievements first and then closes the menu, so the player comes back to the
        // game and not to the menu. If there is no GuiController the menu still closes.
        achievements->onClick.AddPermanent([self] {
            if (GuiController* gui = GuiController::Instance())
                gui->ShowPopUp(AchievementTemplates::AchievementsWindow());
            if (self) self->CloseWindow();
        });

        UIButton* settings =
            UiBuilder::Button(panel, "settings", "blue", "SETTINGS", kCenter, {0, 95}, {320, 78});
        auto* opener = settings->gameObject()->AddComponent<ShowGuiPopUp>();
        // Unlike the achievements button this one does not close the menu. The settings template
        // is created at the tap, not when the menu is built.
        settings->onClick.AddPermanent([o = Weak<ShowGuiPopUp>(opener)] {
            if (o) o->ShowPopUp(SettingsWindow());
        });

        // The outside pages: rating and support open in the desktop's browser, when the game has them.
        UIButton* rate =
            UiBuilder::Button(panel, "rate us", "blue", "RATE US", kCenter, {-155, 10}, {150, 70});
        auto* rater = rate->gameObject()->AddComponent<RateUsButton>();
        // The two platforms' addresses are set side by side; the first comes from RatePage, the
        // second is taken from the settings unchanged.
        rater->ANDROID_RATE_URL = pages.RatePage();
        rater->IOS_RATE_URL = pages.iosRateUrl;
        UIButton* support =
            UiBuilder::Button(panel, "support", "blue", "SUPPORT", kCenter, {0, 10}, {150, 70});
        support->gameObject()->AddComponent<SupportButton>()->SUPPORT_URL = pages.supportUrl;
        // The third of a row of 150 wide buttons at -155, 0 and 155, which leaves gaps of 5 and
        // spans 460 of the panel's 520 units.
        UIButton* about = UiBuilder::Button(panel, "about", "blue", "ABOUT", kCenter, {155, 10}, {150, 70});
        auto* aboutOpener = about->gameObject()->AddComponent<ShowGuiPopUp>();
        about->onClick.AddPermanent([o = Weak<ShowGuiPopUp>(aboutOpener)] {
            if (o) o->ShowPopUp(PromoTemplates::AboutWindow());
        });

        UIButton* reset =
            UiBuilder::Button(panel, "reset", "red", "RESET PROGRESS", kCenter, {0, -75}, {320, 78});
        // Does not reset anything itself: resetPlayer is handed to a question window as the action
        // for yes, and closing that window has no action. Without a GuiController the tap does
        // nothing.
        reset->onClick.AddPermanent([resetPlayer] {
            if (GuiController* gui = GuiController::Instance())
                gui->ShowMessageWithYesCloseButton(
                    "Reset progress", "Start again with the first balance at level 0?", resetPlayer, nullptr);
        });

        UIButton* quit = UiBuilder::Button(panel, "quit", "grey", "QUIT GAME", kCenter, {0, -160}, {320, 78});
        auto* quitter = quit->gameObject()->AddComponent<ApplicationQuit>();
        quitter->SetEnabled(false);  // only the button leaves here, not the back key
        // The disabled component still answers a direct call, so the button can quit through it.
        quit->onClick.AddPermanent([q = Weak<ApplicationQuit>(quitter)] {
            if (q) q->Quit();
        });

        UIButton* closeButton =
            UiBuilder::Button(panel, "close", "green", "CLOSE", {0.5f, 0}, {0, 62}, {220, 74});
        closeButton->onClick.AddPermanent([self] {
            if (self) self->CloseWindow();
        });
    });
}

// The notice of a big win, with the amount grouped but shown at once instead of counted up. It
// opens more slowly than the other dialogs, and the stars and coins are decoration without any
// behaviour.
Template WindowTemplates::BigWin() {
    return Template(kBigWin, [](GameObject& root) {
        auto* box = root.AddComponent<BigWinBox>();
        box->openClip = AudioClip::Load("sounds/big_win.wav");
        Dialog d = MakeDialog(root, {760, 380}, "");
        PopFromCentre(*d.fader);
        // Has to follow PopFromCentre, which sets 0.3 seconds.
        d.fader->winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.45f};
        GameObject* panel = d.panel->gameObject();

        // Symbols of luck round the panel's top corners.
        UiBuilder::Image(panel, "star left", UiBuilder::Art("star", 120, 120), {0, 1}, {60, -40}, {110, 110})
            ->preserveAspect = true;
        // Pinned to the panel's corners, so on a narrow screen the stars follow its sides; the fit
        // moves only children pinned to the horizontal middle.
        UiBuilder::Image(panel, "star right", UiBuilder::Art("star", 120, 120), {1, 1}, {-60, -40},
                         {110, 110})
            ->preserveAspect = true;
        BoldText(panel, "title", "BIG WIN!", 100, {0.5f, 1}, {0, -100}, {660, 130}, kBright, 5,
                 {0.55f, 0.1f, 0.0f, 1});

        // The amount between two coins, room enough for a seven-digit win.
        for (float x : {-280.0f, 280.0f})
            UiBuilder::Image(panel, "coin", UiBuilder::Art("coin", 96, 96), kCenter, {x, -60}, {88, 88})
                ->preserveAspect = true;
        // The caption the spin cycle sends is a blank: the title stays as drawn.
        box->message = BoldText(panel, "amount", "", 72, kCenter, {0, -60}, {460, 96}, Color::white(), 3,
                                UiBuilder::kOutline);
    });
}

// Uses the plain message controller, since the number of free spins is small and needs neither
// grouping nor counting. START answers the window as yes.
Template WindowTemplates::FreeGames() {
    return Template(kFreeGames, [](GameObject& root) {
        auto* box = root.AddComponent<WarningMessController>();
        box->openClip = AudioClip::Load("sounds/free_spins.wav");
        Dialog d = MakeDialog(root, {700, 420}, "");
        PopFromCentre(*d.fader);
        GameObject* panel = d.panel->gameObject();

        BoldText(panel, "title", "FREE SPINS!", 84, {0.5f, 1}, {0, -88}, {640, 110}, kBright, 4,
                 {0.3f, 0.05f, 0.45f, 1});
        // The spin cycle sends the number won as the message and a blank caption.
        box->message = BoldText(panel, "count", "", 80, kCenter, {0, 4}, {300, 96}, Color::white(), 3,
                                UiBuilder::kOutline);
        UiBuilder::Text(panel, "hint", "They play by themselves", 26, kCenter, {0, -58}, {600, 36},
                        TextAnchor::MiddleCenter, UiBuilder::kGold);

        const Weak<WarningMessController> self(box);
        UIButton* start = UiBuilder::Button(panel, "start", "green", "START", {0.5f, 0}, {0, 64}, {220, 80});
        start->onClick.AddPermanent([self] {
            if (self) self->Yes_Click();
        });
    });
}

// Builds one of three celebrations from tables indexed by tier - 1. The tier is first clamped to 1
// to 3, so 0 gives the smallest and 7 the largest, and the index stays within the tables. The
// tables are static, so the lambda can still use them after this function returns and needs to
// capture only the clamped tier. Each table must keep three entries in the same order.
Template WindowTemplates::WinTierCelebration(int tier) {
    tier = std::clamp(tier, 1, 3);
    static const char* const kNames[] = {kBigWinTier, kMegaWinTier, kEpicWinTier};
    static const char* const kTitles[] = {"BIG WIN", "MEGA WIN", "EPIC WIN"};
    static const char* const kClips[] = {"sounds/big_win.wav", "sounds/mega_win.wav", "sounds/epic_win.wav"};
    static const float kCountUp[] = {3.0f, 4.5f, 6.0f};
    static const Color kTitleColors[] = {kBright, {1.0f, 0.55f, 0.15f, 1}, {1.0f, 0.35f, 0.85f, 1}};
    return Template(kNames[tier - 1], [tier](GameObject& root) {
        auto* box = root.AddComponent<CountUpBox>();
        // The same entry sets the celebration's duration below, so the coins stop counting as the
        // show ends: after 3, 4.5 or 6 seconds, apart from the small delay of starting.
        box->countTime = kCountUp[tier - 1];
        box->openClip = AudioClip::Load(kClips[tier - 1]);
        // The panel grows with the tier: 780, 840 and 900 units wide.
        Dialog d = MakeDialog(root, {720 + 60.0f * tier, 300}, "");
        // The reels stay in sight under a light shade.
        d.shade->color.a = 0.25f;
        PopFromCentre(*d.fader);
        // Replaces the entry time that PopFromCentre has just set.
        d.fader->winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.4f};
        GameObject* panel = d.panel->gameObject();
        UIText* title = BoldText(panel, "title", kTitles[tier - 1], 80 + 10 * tier, {0.5f, 1}, {0, -80},
                                 {700, 120}, kTitleColors[tier - 1], 5, {0.4f, 0.05f, 0.0f, 1});
        // The spin cycle sends the tier's title as the caption and the coins as the message.
        box->caption = title;
        box->message = BoldText(panel, "amount", "", 76, kCenter, {0, -40}, {600, 100}, Color::white(), 3,
                                UiBuilder::kOutline);
        // The effects grow with the tier as well: tier 1 gets 2 fountains, 5 coins a burst and 20
        // lamps, tier 3 gets 4 fountains, 9 coins and 28 lamps.
        WinCelebrationStyle style;
        style.fountains = 1 + tier;
        style.coinsPerBurst = 3 + 2 * tier;
        style.burstEvery = 0.9f;
        style.coins = {WinCelebration::CoinTemplate(44)};
        style.duration = kCountUp[tier - 1];
        style.lamps = 16 + 4 * tier;
        // Called while the window is being built, after both texts exist, because it is given
        // pointers to them.
        WinCelebration::Play(panel, {title, box->message.get()}, style);
    });
}

// Sums up a finished round of free spins. It counts up like the win tiers, but faster and with a
// single fountain, and it has an OK button.
Template WindowTemplates::FreeSpinsTotal() {
    return Template(kFreeSpinsTotal, [](GameObject& root) {
        auto* box = root.AddComponent<CountUpBox>();
        // Matches the duration of the celebration below; change the two together.
        box->countTime = 1.5f;
        box->openClip = AudioClip::Load("sounds/win.wav");
        Dialog d = MakeDialog(root, {700, 400}, "");
        PopFromCentre(*d.fader);
        GameObject* panel = d.panel->gameObject();
        UIText* title = BoldText(panel, "title", "FREE SPINS WON", 64, {0.5f, 1}, {0, -70}, {640, 90},
                                 kBright, 4, {0.3f, 0.05f, 0.45f, 1});
        box->caption = title;
        box->message = BoldText(panel, "amount", "", 76, kCenter, {0, 20}, {560, 96}, Color::white(), 3,
                                UiBuilder::kOutline);
        UiBuilder::Text(panel, "coins", "COINS", 34, kCenter, {0, -44}, {400, 44}, TextAnchor::MiddleCenter,
                        UiBuilder::kGold);
        const Weak<WarningMessController> self(box);
        UIButton* ok = UiBuilder::Button(panel, "ok", "green", "OK", {0.5f, 0}, {0, 60}, {200, 76});
        ok->onClick.AddPermanent([self] {
            if (self) self->Yes_Click();
        });
        WinCelebrationStyle style;
        style.fountains = 1;
        style.duration = 1.5f;
        style.lamps = 14;
        // Only the title is given to the celebration here, not the amount.
        WinCelebration::Play(panel, {title}, style);
    });
}

// Shows which jackpot was won and counts its coins up. The name is copied into the lambda, because
// the caller's string may be gone when the window is built, and it is drawn in capitals below the
// headline.
Template WindowTemplates::JackpotWin(const std::string& jpName) {
    return Template(kJackpotWin, [jpName](GameObject& root) {
        auto* box = root.AddComponent<CountUpBox>();
        box->countTime = 3.5f;
        box->openClip = AudioClip::Load("sounds/epic_win.wav");
        Dialog d = MakeDialog(root, {780, 420}, "");
        // The machine's own jackpot display flashes under a light shade.
        d.shade->color.a = 0.35f;
        PopFromCentre(*d.fader);
        d.fader->winOptions.inScaleAnim = ScaleAnim{ScaleType::CenterXY, 0.45f};
        GameObject* panel = d.panel->gameObject();
        // The headline is not given to the box as its caption, so this wording stays whatever
        // caption is sent.
        UIText* title = BoldText(panel, "title", "JACKPOT!", 104, {0.5f, 1}, {0, -86}, {720, 130}, kBright, 5,
                                 {0.55f, 0.1f, 0.0f, 1});
        UIText* name = BoldText(panel, "name", Upper(jpName), 40, {0.5f, 1}, {0, -170}, {600, 50},
                                {1.0f, 0.55f, 0.15f, 1}, 3, UiBuilder::kOutline);
        // The coins' inner edges lie at 256 from the centre and the 500 wide amount ends at 250,
        // so the two do not touch at the design width.
        for (float x : {-300.0f, 300.0f})
            UiBuilder::Image(panel, "coin", UiBuilder::Art("coin", 96, 96), kCenter, {x, -40}, {88, 88})
                ->preserveAspect = true;
        box->message = BoldText(panel, "amount", "", 76, kCenter, {0, -40}, {500, 100}, Color::white(), 3,
                                UiBuilder::kOutline);
        const Weak<WarningMessController> self(box);
        UIButton* ok = UiBuilder::Button(panel, "ok", "green", "OK", {0.5f, 0}, {0, 58}, {200, 72});
        // OK answers as yes, and can be tapped before the count has finished.
        ok->onClick.AddPermanent([self] {
            if (self) self->Yes_Click();
        });
        WinCelebrationStyle style;
        style.fountains = 3;
        style.coinsPerBurst = 8;
        style.burstEvery = 0.8f;
        style.coins = {WinCelebration::CoinTemplate(40), WinCelebration::CoinTemplate(30)};
        // Longer than the 3.5 seconds of the count, so the coins keep flying for about another 1.5
        // seconds around the final amount.
        style.duration = 5;
        style.lamps = 28;
        WinCelebration::Play(panel, {title, name, box->message.get()}, style);
    });
}

}  // namespace Norq
