/*
 * Builds the start screen, the lobby and the machine scenes in code and registers them with the
 * engine. Register scans the machine files once and stores builder callbacks, which the engine
 * runs later to fill a scene. The start screen, the lobby and the house ad first create their
 * objects at sizes designed for 1280x720, then pass a callback to OnScreen that moves those same
 * objects to suit the real screen. Many pieces are found again by object name, so names are part
 * of the contract between building and arranging. The wallet, sound, scene loader and ads come
 * from the start scene and outlive it.
 */
#include "game/GameScenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "game/AchievementTemplates.h"
#include "game/ChestTemplates.h"
#include "game/CurvedTitle.h"
#include "game/DailyRewardTemplates.h"
#include "game/DailySpinBuilder.h"
#include "game/FpsReadout.h"
#include "game/HudBuilder.h"
#include "game/LobbyLayout.h"
#include "game/MachineCatalogue.h"
#include "game/NewPlayer.h"
#include "game/PromoTemplates.h"
#include "game/ShopTemplates.h"
#include "game/TimeGiftBuilder.h"
#include "game/UiBuilder.h"
#include "game/WindowTemplates.h"
#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "progression/SlotPlayer.h"
#include "spin/JackPotInfo.h"
#include "ui/ApplicationQuit.h"
#include "ui/BackButton.h"
#include "ui/DontDestroyObj.h"
#include "ui/GUIMusicSoundButtonBehavior.h"
#include "ui/GuiController.h"
#include "ui/LobbyController.h"
#include "ui/LobbyMenuController.h"
#include "ui/SceneLoadHelper.h"
#include "ui/SceneLoader.h"
#include "ui/ShowGuiPopUp.h"
#include "ui/SoundMaster.h"
#include "platform/UISlider.h"
#include "services/MyAds.h"
#include "services/gpdr.h"
#include "services/loader.h"
#include "widgets/ScreenLayout.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
// Windows draw over everything a scene puts on its own canvases.
constexpr int kWindowLayerOrder = 100;

// The order decides what covers what: scene canvases use 0, the window layer 100 and the ads
// overlay 20000.
GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Canvas>()->sortingOrder = order;
    return g;
}

// The camera belongs to its scene and is not kept across loads, so a scene built here makes its
// own.
void MakeCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
}

// Lays pieces out now, for the scene's first frame, and again whenever the screen changes shape.
void OnScreen(GameObject* holder, std::function<void(const Screen::Size&)> arrange) {
    // Refresh runs arrange at once, so call this after the pieces that arrange looks up exist. The
    // callback is stored on holder's own component and goes away with it; pieces that may be
    // destroyed sooner should be captured as weak handles.
    auto* layout = holder->AddComponent<ScreenLayout>();
    layout->arrange = std::move(arrange);
    layout->Refresh();
}

// The hall covers the whole screen at its own proportions, whatever the screen's shape.
GameObject* MakeCoverPicture(GameObject* canvas, const std::string& name) {
    // The 1280x720 size is a starting value; the layout callback below replaces it before this
    // method returns.
    UIImage* back = UiBuilder::Image(canvas, name, UiBuilder::Art("background", 1280, 720), kCenter, {0, 0},
                                     {1280, 720});
    // The picture spans the screen, so as a raycast target it could take pointer input meant for
    // other things.
    back->raycastTarget = false;
    GameObject* g = back->gameObject();
    OnScreen(g, [w = Weak<GameObject>(g)](const Screen::Size& size) { LobbyLayout::Cover(w.get(), size); });
    return g;
}

void MakeBackground(GameObject* canvas) {
    MakeCoverPicture(canvas, "background");
}

void MakeSoundMaster() {
    GameObject* g = GameObject::Create("SoundMaster");
    g->AddComponent<DontDestroyObj>();
    auto* sound = g->AddComponent<SoundMaster>();
    sound->music = AudioClip::Load("sounds/music_loop.wav");
    sound->buttonClick = AudioClip::Load("sounds/button_click.wav");
    sound->openWindow = AudioClip::Load("sounds/window_open.wav");
    sound->closeWindow = AudioClip::Load("sounds/window_close.wav");
}

void MakePlayer() {
    GameObject* g = GameObject::Create("SlotPlayer");
    g->AddComponent<DontDestroyObj>();
    auto* player = g->AddComponent<SlotPlayer>();
    // Set before NewPlayer::Apply, so the defaults are applied to a player that already has saving
    // switched on.
    player->saveData = true;
    NewPlayer::Apply(*player);
}

void MakeSceneLoader() {
    GameObject* g = GameObject::Create("SceneLoader");
    g->AddComponent<DontDestroyObj>();
    g->AddComponent<SceneLoader>()->LoadGroupPrefab = WindowTemplates::LoadingWindow();
}

void MakeAds(const AdConfig& config) {
    GameObject* g = GameObject::Create("MyAds");
    // The overlay that announces an interstitial; it lives with the ads across scene loads.
    GameObject* bg = GameObject::Create("bg", g);
    // Far above the window layer's 100, so the overlay also hides open windows.
    bg->AddComponent<Canvas>()->sortingOrder = 20000;
    UiBuilder::Shade(bg, "shade", {0.02f, 0.02f, 0.06f, 0.93f});
    UIText* note = UiBuilder::Text(bg, "note", "A word from our sponsors...", 44, kCenter, {0, 20}, {900, 70},
                                   TextAnchor::MiddleCenter, UiBuilder::kGold);
    note->fontStyle = FontStyle::Bold;
    UiBuilder::Text(bg, "thanks", "Thank you for keeping Norq Slots free!", 28, kCenter, {0, -50}, {900, 44});
    auto* ads = g->AddComponent<MyAds>();
    ads->interAdId = config.interAdId;
    ads->rewardAdId = config.rewardAdId;
    ads->sdkKey = config.sdkKey;
    // The overlay is a child of the ads object, which keeps it alive; the component needs no more
    // than a weak handle to show and hide it.
    ads->bg = Weak<GameObject>(bg);
    // Hidden last, once its pieces are built and the ads component holds its handle. Left active,
    // it would cover the start screen from the first frame.
    bg->SetActive(false);
}

// The bar in the style of the loading window: a dark track with a gold fill.
UISlider* MakeBar(GameObject* parent, Vector2 position, Vector2 size) {
    // Returns a display-only slider at zero. The track object is named "progress", the name by
    // which ArrangeStart resizes it, and the slider component sits on that same object.
    UIImage* track = UiBuilder::Image(parent, "progress", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                      position, size);
    track->type = UIImage::Type::Sliced;
    track->sliceBorder = {24, 24, 24, 24};
    // Ties the border scale to the bar's height, the art being 48 high. For a bar of 56 the scale
    // is about 1.17, which brings the 24 border to 28, half the height, so the rounded ends keep
    // their shape. It is worked out once: a layout that changes the height would have to set it
    // again. ArrangeStart changes the width alone.
    track->borderScale = size.y / 48.0f;
    track->raycastTarget = false;
    GameObject* area = UiBuilder::FullRect(track->gameObject(), "fill area");
    // Insets the fill from the track, 14 at the sides and 10 above and below, leaving a dark rim
    // around the gold.
    area->GetComponent<UIRect>()->Fill(14, 10, 14, 10);
    // The slider stretches the fill over its share of the area.
    auto* fill = UiBuilder::FullRect(area, "fill")->AddComponent<UIImage>();
    fill->sprite = UiBuilder::Art("bar_fill", 400, 32);
    fill->type = UIImage::Type::Sliced;
    fill->sliceBorder = {16, 16, 16, 16};
    // The 20 is the two vertical insets of 10. A bar of 56 leaves 36 for the fill, and 36 / 32 =
    // 1.125 brings its border of 16 to 18, again half the height.
    fill->borderScale = (size.y - 20) / 32.0f;
    fill->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<UISlider>();
    // The bar shows progress; the player must not be able to drag it.
    slider->interactable = false;
    slider->fillRect = Weak<UIRect>(fill->gameObject()->GetComponent<UIRect>());
    // Set after the fill rect is known, and without a change notification since nothing has
    // progressed yet.
    slider->SetValueWithoutNotify(0);
    return slider;
}

// The names "loader", "status" and "progress" are looked up by ArrangeStart; a renamed piece would
// silently keep its design size. The percent label is not among them and stays where it is put
// here.
GameObject* MakeLoadingScreen(GameObject* canvas, float speed) {
    GameObject* screen = UiBuilder::Rect(canvas, "loader", kCenter, {0, -150}, {900, 200});
    UIText* status = UiBuilder::Text(screen, "status", "", 30, kCenter, {0, 56}, {700, 44});
    UISlider* bar = MakeBar(screen, {0, -6}, {680, 56});
    UIText* percent = UiBuilder::Text(screen, "percent", "0 %", 28, kCenter, {0, -66}, {300, 40},
                                      TextAnchor::MiddleCenter, UiBuilder::kGold);
    percent->fontStyle = FontStyle::Bold;
    auto* load = screen->AddComponent<loader>();
    load->counter = Weak<GameObject>(status->gameObject());
    load->percent = Weak<GameObject>(percent->gameObject());
    load->progress = Weak<GameObject>(bar->gameObject());
    load->speed = speed;
    // Called by hand, and last, because it must see the handles and the speed assigned above.
    load->OnValidate();
    return screen;
}

// Builds the privacy question that stands in front of next. The caller must have deactivated next
// beforehand; this method does not do so, it only arranges for next to be shown once a choice is
// made.
GameObject* MakeConsentScreen(GameObject* canvas, const GameSceneOptions& options, GameObject* next) {
    UIImage* panel = UiBuilder::Panel(canvas, "gpdr", kCenter, {0, -130}, {860, 330});
    GameObject* p = panel->gameObject();
    UIText* head = UiBuilder::Text(p, "heading", "YOUR PRIVACY", 36, kCenter, {0, 118}, {700, 50},
                                   TextAnchor::MiddleCenter, UiBuilder::kGold);
    head->fontStyle = FontStyle::Bold;
    UIText* body = UiBuilder::Text(p, "body",
                                   "Norq Slots is free thanks to ads. May our ad partners use data about this "
                                   "device to show you ads that suit you? You can play either way.",
                                   24, kCenter, {0, 44}, {740, 92});
    body->wrap = true;
    auto* screen = p->AddComponent<gpdr>();
    UIButton* consent = UiBuilder::Button(p, "consent", "green", "CONSENT", kCenter, {-150, -52}, {260, 84});
    UIButton* decline = UiBuilder::Button(p, "decline", "grey", "DECLINE", kCenter, {150, -52}, {260, 84});
    UIButton* privacy = UiBuilder::Button(p, "privacy policy", "blue", "PRIVACY POLICY", kCenter, {0, -130},
                                          {300, 56});
    // The component gets its buttons as weak handles; the panel they are children of owns them.
    screen->consentButton = Weak<UIButton>(consent);
    screen->declineButton = Weak<UIButton>(decline);
    screen->privacyPolicy = Weak<UIButton>(privacy);
    screen->privacyPolicyUrl = options.ads.privacyPolicyUrl;
    screen->openUrl = options.openUrl;
    // Swaps the question for the next screen. The callback is stored on the panel it hides, so it
    // holds both objects weakly and checks each before use.
    screen->onChosen = [self = Weak<GameObject>(p), n = Weak<GameObject>(next)] {
        if (GameObject* g = self.get()) g->SetActive(false);
        if (GameObject* g = n.get()) g->SetActive(true);
    };
    return p;
}

// Places a piece by its centre, relative to its parent's centre, with positive y upwards. A null
// object or one without a UIRect is skipped, which lets callers pass FindChild results straight in
// for pieces a scene may not have.
void Put(GameObject* g, Vector2 position, Vector2 size) {
    if (UIRect* r = g ? g->GetComponent<UIRect>() : nullptr) r->Place(kCenter, position, size, kCenter);
}

// Serves as art names and as object names, so building and arranging agree. Both loops over it
// count to 5; a change in its length must be made there too.
const char* const kStartSymbols[] = {"cherry", "seven", "bell", "diamond", "watermelon"};

// The start screen: landscape as designed at 1280x720 (centred, so wider or taller screens only add
// hall around it); portrait narrows the pieces to the width and spreads them down the height, the
// title on two lines.
void ArrangeStart(GameObject* canvas, const Screen::Size& size) {
    // A square screen counts as landscape.
    const bool portrait = size.height > size.width;
    const float w = static_cast<float>(size.width);
    // The usable width, with a margin of 20 on both sides and a cap: a 720 wide screen gives 680,
    // a 1000 wide one 860.
    const float inner = std::min(w - 40, 860.0f);
    // A taller landscape screen gives the pieces room: the title group up, the panels down.
    const float spare = portrait ? 0 : std::max(0.0f, static_cast<float>(size.height) - 720) / 4;
    for (int i = 0; i < 5; ++i)
        Put(canvas->FindChild(kStartSymbols[i]),
            {(i - 2) * (portrait ? 130.0f : 150.0f), portrait ? 360.0f : 250.0f + spare}, {112, 112});
    if (GameObject* title = canvas->FindChild("title")) {
        // The portrait box is nearly twice as high because wrapping, switched on below, needs room
        // for the second line.
        Put(title, {0, portrait ? 190.0f : 110.0f + spare}, portrait ? Vector2{inner, 230} : Vector2{1000, 120});
        if (auto* t = title->GetComponent<UIText>()) t->wrap = portrait;
    }
    Put(canvas->FindChild("subtitle"), {0, portrait ? 30.0f : 18.0f + spare}, {std::min(inner, 800.0f), 44});
    if (GameObject* load = canvas->FindChild("loader")) {
        // The inner pieces shrink with this width. A portrait screen 720 wide gives 680, so the
        // status line gets 640 and the bar 620; in landscape 900 leaves both at their caps of 700
        // and 680.
        const float width = portrait ? inner : 900;
        Put(load, {0, portrait ? -260.0f : -150.0f - spare / 2}, {width, 200});
        Put(load->FindChild("status"), {0, 56}, {std::min(width - 40, 700.0f), 44});
        Put(load->FindChild("progress"), {0, -6}, {std::min(width - 60, 680.0f), 56});
    }
    // Present only when the start scene asked for consent; otherwise this block does nothing.
    if (GameObject* panel = canvas->FindChild("gpdr")) {
        if (!portrait) {
            // These repeat the sizes set by MakeConsentScreen. They have to be written again,
            // since a screen turned back from portrait would otherwise keep the narrow layout.
            Put(panel, {0, -130 - spare / 2}, {860, 330});
            Put(panel->FindChild("heading"), {0, 118}, {700, 50});
            Put(panel->FindChild("body"), {0, 44}, {740, 92});
            Put(panel->FindChild("consent"), {-150, -52}, {260, 84});
            Put(panel->FindChild("decline"), {150, -52}, {260, 84});
            Put(panel->FindChild("privacy policy"), {0, -130}, {300, 56});
        } else {
            // The text wraps to more lines in the narrower panel: the panel grows down.
            Put(panel, {0, -300}, {inner, 440});
            Put(panel->FindChild("heading"), {0, 170}, {inner - 60, 50});
            Put(panel->FindChild("body"), {0, 80}, {inner - 60, 124});
            // Half the distance between the two button centres, shrinking with the panel so the
            // buttons neither overlap nor stick out. With inner at 440 it is 400 / 4 + 5 = 105 and
            // the buttons are 180 wide, leaving a gap of 30 between them and 25 at the edges. With
            // inner at 680 the caps of 150 and 260 apply.
            const float half = std::min(150.0f, (inner - 40) / 4 + 5);
            Put(panel->FindChild("consent"), {-half, -50}, {std::min(260.0f, inner / 2 - 40), 84});
            Put(panel->FindChild("decline"), {half, -50}, {std::min(260.0f, inner / 2 - 40), 84});
            Put(panel->FindChild("privacy policy"), {0, -160}, {300, 56});
        }
    }
}

std::string ToUpper(std::string s) {
    // The cast to unsigned char is required: std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes. It works byte by byte, so it is meant for plain
    // ASCII names.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Stand-by pictures for machines without one of their own, picked by list position modulo the nine
// entries: tile 9 starts again with "seven", tile 10 shows "cherry".
const char* const kTileSymbols[] = {"seven", "cherry", "bell", "diamond", "watermelon",
                                    "grape", "lemon",  "star", "bar"};

// Builds one lobby tile, with its picture, title, jackpot lines and click action. An unavailable
// machine gets a dimmed tile without jackpots or action, titled with its file name so the player
// can tell which one it is.
GameObject* MakeMachineTile(GameObject* parent, LobbyController* lobby, const MachineEntry& m, int index,
                            Vector2 position, Vector2 size) {
    // The machine's ID names the object; an entry without one falls back to its file name.
    UIImage* tile = UiBuilder::Panel(parent, "machine " + (m.machineID.empty() ? m.file : m.machineID),
                                     kCenter, position, size);
    auto* button = tile->gameObject()->AddComponent<UIButton>();
    const char* symbol = kTileSymbols[static_cast<std::size_t>(index) % std::size(kTileSymbols)];
    // The jackpot lines take the top of the tile; the picture makes room for them.
    const float jackpotLines = m.available ? static_cast<float>(m.jackpots.size()) : 0;
    // The picture is a square that fits beside margins of 60 and 120, less 26 for a jackpot line.
    // A 300 by 400 tile with two jackpots gives min(240, 280) - 52 = 188. Its centre, set below,
    // drops by 13 a line, half of what the lines take: 40 - 26 = 14 above the middle.
    const float art = std::min(size.x - 60, size.y - 120) - 26 * jackpotLines;
    // A machine shows its own wild, in its theme; one without a picture of its own a symbol of the house.
    SpritePtr face = !m.picture.empty() && !Assets::Find(m.picture).empty()
                         ? MakeSprite(m.title, m.picture, 256, 256)
                         : UiBuilder::Art(symbol, 256, 256);
    UIImage* picture = UiBuilder::Image(tile->gameObject(), "picture", face, kCenter,
                                        {0, size.y * 0.1f - 13 * jackpotLines}, {art, art});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    UIText* title =
        UiBuilder::Text(tile->gameObject(), "title", m.available ? m.title : m.file, 28, {0.5f, 0}, {0, 50},
                        {size.x - 40, 44}, TextAnchor::MiddleCenter, UiBuilder::kGold);
    title->fontStyle = FontStyle::Bold;
    // The machine's jackpots over its picture, following their amounts while the lobby is open.
    for (std::size_t k = 0; m.available && k < m.jackpots.size(); ++k) {
        // Lines are stacked downwards from the top edge at -24, -50, -76 and so on; the step of 26
        // must match the one used to size the picture. The text starts empty and is left to the
        // JackPotInfo added below.
        UIText* amount = UiBuilder::Text(tile->gameObject(), "jackpot " + m.jackpots[k].first, "", 22,
                                         {0.5f, 1}, {0, -24 - 26 * static_cast<float>(k)}, {size.x - 30, 26},
                                         TextAnchor::MiddleCenter, Color::white());
        amount->fontStyle = FontStyle::Bold;
        amount->outlineWidth = 2;
        auto* info = amount->gameObject()->AddComponent<JackPotInfo>();
        info->machineID = m.machineID;
        info->jpName = m.jackpots[k].first;
        info->defaultValue = m.jackpots[k].second;
        // The trailing space parts the name from the amount: "mini" becomes "MINI ".
        info->prefix = ToUpper(m.jackpots[k].first) + " ";
        info->amountText = amount;
    }
    if (m.available) {
        // SceneLoad is given one less than the number Register uses for the machine's scene, so
        // scene 2 is passed as 1. The value is copied into the click action, which therefore does
        // not depend on the entry m after this method returns.
        const int value = m.sceneNumber - 1;
        button->onClick.AddPermanent([l = Weak<LobbyController>(lobby), value] {
            if (l) l->SceneLoad(value);
        });
    } else {
        // No click action is attached in this branch either, since Register makes no scene for an
        // unavailable machine.
        button->SetInteractable(false);
        picture->color = {0.4f, 0.4f, 0.45f, 1};
        UiBuilder::Text(tile->gameObject(), "unavailable", "UNAVAILABLE", 24, kCenter, {0, size.y * 0.1f},
                        {size.x - 30, 40}, TextAnchor::MiddleCenter, {1, 0.45f, 0.4f, 1});
    }
    return tile->gameObject();
}

}  // namespace

// Gives a scene its window manager, the window templates it works with, and the frame rate readout
// on the same canvas. Returns the object that carries the manager. The lobby's layout later looks
// the readout up by name, so this has to run before that layout is set up.
GameObject* GameScenes::BuildWindowLayer() {
    GameObject* canvas = MakeCanvas("Window canvas", kWindowLayerOrder);
    GameObject* gui = UiBuilder::FullRect(canvas, "GUI");
    auto* manager = gui->AddComponent<GuiController>();
    manager->MessageWindowPrefab = WindowTemplates::MessageBox();
    manager->popUpPrefabs = {WindowTemplates::SettingsWindow(), WindowTemplates::MessageBox()};
    FpsReadout::Add(canvas);
    return gui;
}

// Creates the lasting objects first, then the screen itself. OnScreen comes after the title,
// loader and consent panel because it arranges them at once; a piece added to the canvas later
// would miss that first pass.
void GameScenes::BuildStartScene(const GameSceneOptions& options) {
    // They stay for the whole run; on a later visit the copies made here remove themselves.
    MakePlayer();
    AchievementTemplates::MakeAchievements();
    MakeSoundMaster();
    MakeSceneLoader();
    MakeAds(options.ads);
    MakeCamera();

    GameObject* canvas = MakeCanvas("Start canvas", 0);
    MakeBackground(canvas);
    for (int i = 0; i < 5; ++i) {
        // The same positions ArrangeStart gives a 1280x720 screen: x runs from -300 to 300 in
        // steps of 150.
        UIImage* symbol = UiBuilder::Image(canvas, kStartSymbols[i], UiBuilder::Art(kStartSymbols[i], 128, 128),
                                           kCenter, {(i - 2) * 150.0f, 250}, {112, 112});
        symbol->preserveAspect = true;
        symbol->raycastTarget = false;
    }
    UIText* title = UiBuilder::Text(canvas, "title", "NORQ SLOTS", 96, kCenter, {0, 110}, {1000, 120},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
    title->fontStyle = FontStyle::Bold;
    title->outlineWidth = 3;
    UiBuilder::Text(canvas, "subtitle", "Spin, win and collect!", 32, kCenter, {0, 18}, {800, 44});

    // A first run asks before anything loads; the answer is kept, so later runs go straight on.
    GameObject* loading = MakeLoadingScreen(canvas, options.loaderSpeed);
    if (options.askConsent && !gpdr::Answered()) {
        // Kept inactive until the consent panel's callback activates it. Without a question it
        // stays active and the loading begins by itself.
        loading->SetActive(false);
        MakeConsentScreen(canvas, options, loading);
    }
    OnScreen(canvas, [c = Weak<GameObject>(canvas)](const Screen::Size& size) {
        if (GameObject* g = c.get()) ArrangeStart(g, size);
    });

    BuildWindowLayer();
    GameObject::Create("BackButton")->AddComponent<BackButton>();
}

// Fills the stage it is given and builds no canvas or camera of its own. Nothing it adds is left
// as a raycast target, so pointer input is not caught by the picture.
void GameScenes::BuildHouseAd(GameObject* stage, AdService::Format format) {
    GameObject* art = MakeCoverPicture(stage, "art");
    art->GetComponent<UIImage>()->color = {0.55f, 0.8f, 1.0f, 1};
    UIImage* card = UiBuilder::Panel(stage, "card", kCenter, {0, -10}, {820, 500});
    card->raycastTarget = false;
    GameObject* c = card->gameObject();
    // The layout callback below repeats this list and finds the symbols by these names; the two
    // must stay the same.
    const char* sea[] = {"sea_pearl", "sea_chest", "sea_wild", "sea_anchor", "sea_shell"};
    for (int i = 0; i < 5; ++i) {
        // The middle symbol gets a box of 150, its neighbours 118. With centres 140 apart that
        // leaves 140 - 75 - 59 = 6 between them.
        UIImage* symbol = UiBuilder::Image(c, sea[i], UiBuilder::Art(sea[i], 160, 160), kCenter,
                                           {(i - 2) * 140.0f, 110}, {i == 2 ? 150.0f : 118.0f, 150});
        symbol->preserveAspect = true;
        symbol->raycastTarget = false;
    }
    UIText* head = UiBuilder::Text(c, "headline", "Try Sunken Treasure!", 58, kCenter, {0, -28}, {760, 80},
                                   TextAnchor::MiddleCenter, UiBuilder::kGold);
    head->wrap = false;
    head->fontStyle = FontStyle::Bold;
    head->outlineWidth = 3;
    UiBuilder::Text(c, "tagline",
                    format == AdService::Format::Rewarded ? "Watch to the end for your free coins."
                                                          : "Dive for pearls, chests and wild jackpots.",
                    28, kCenter, {0, -100}, {740, 44});
    UIText* cta = UiBuilder::Text(c, "play", "IN THE LOBBY NOW", 30, kCenter, {0, -172}, {500, 44},
                                  TextAnchor::MiddleCenter, {0.55f, 1, 0.6f, 1});
    cta->fontStyle = FontStyle::Bold;
    // Runs after the last text is created, since it reaches only those that exist by now.
    for (UIText* t : c->GetComponentsInChildren<UIText>()) t->raycastTarget = false;
    // A portrait screen takes the card narrower and taller: the headline on two lines, the symbols
    // closer together.
    OnScreen(c, [card = Weak<GameObject>(c)](const Screen::Size& size) {
        GameObject* g = card.get();
        if (!g) return;
        const bool portrait = size.height > size.width;
        // A portrait screen 720 wide gives a card of 680. The symbols then reach 2 * 118 + 52 =
        // 288 from the middle, inside the half width of 340.
        const float w = portrait ? std::min(static_cast<float>(size.width) - 40, 820.0f) : 820;
        Put(g, {0, -10}, {w, portrait ? 640.0f : 500.0f});
        const char* names[] = {"sea_pearl", "sea_chest", "sea_wild", "sea_anchor", "sea_shell"};
        for (int i = 0; i < 5; ++i)
            Put(g->FindChild(names[i]), {(i - 2) * (portrait ? 118.0f : 140.0f), portrait ? 210.0f : 110.0f},
                {i == 2 ? (portrait ? 130.0f : 150.0f) : (portrait ? 104.0f : 118.0f), portrait ? 130.0f : 150.0f});
        if (GameObject* head = g->FindChild("headline")) {
            Put(head, {0, portrait ? 50.0f : -28.0f}, {w - 60, portrait ? 150.0f : 80.0f});
            // Wrapping is set both ways, so turning the screen back to landscape returns the
            // headline to one line.
            if (auto* t = head->GetComponent<UIText>()) t->wrap = portrait;
        }
        if (GameObject* tag = g->FindChild("tagline")) {
            Put(tag, {0, portrait ? -88.0f : -100.0f}, {w - 80, portrait ? 80.0f : 44.0f});
            if (auto* t = tag->GetComponent<UIText>()) t->wrap = portrait;
        }
        Put(g->FindChild("play"), {0, portrait ? -200.0f : -172.0f}, {500, 44});
    });
}

// Builds the lobby in dependency order: header, machine area, shop bar, window layer, then the
// extras that go with them. The layout callback is set up last because it takes handles to the
// pieces made before it and runs immediately. An empty machine list is valid and shows a message
// instead of the carousel.
void GameScenes::BuildLobbyScene(const std::vector<MachineEntry>& machines, const GameSceneOptions& options) {
    MakeCamera();
    GameObject* canvas = MakeCanvas("Lobby canvas", 0);
    MakeBackground(canvas);

    GameObject* header = UiBuilder::Rect(canvas, "header", {0.5f, 1}, {0, -60}, {1280, 120});
    UIText* title = UiBuilder::Text(header, "title", "NORQ SLOTS", 46, kCenter, {0, 0}, {300, 80},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
    title->fontStyle = FontStyle::Bold;
    title->outlineWidth = 3;
    title->wrap = false;
    auto* curvedTitle = title->gameObject()->AddComponent<CurvedTitle>();
    auto* menu = header->AddComponent<LobbyMenuController>();
    menu->resetPlayer = options.resetPlayer;
    // The menu window asks first, then resets through the lobby menu.
    const Weak<LobbyMenuController> menuHandle(menu);
    const std::function<void()> reset = [menuHandle] {
        if (menuHandle) menuHandle->ResetPlayer();
    };
    UIButton* menuButton = UiBuilder::IconButton(header, "menu", UiBuilder::Art("button_menu", 96, 96),
                                                 {0, 0.5f}, {70, 0}, {84, 84});
    auto* opener = menuButton->gameObject()->AddComponent<ShowGuiPopUp>();
    AchievementTemplates::MenuFlag(menuButton->gameObject());
    // Builds a fresh menu window on each click. The reset action and the promotion settings are
    // captured by value because options is a reference that need not outlive this call.
    menuButton->onClick.AddPermanent([o = Weak<ShowGuiPopUp>(opener), reset, pages = options.promo] {
        if (o) o->ShowPopUp(WindowTemplates::MainMenu(reset, pages));
    });
    UIButton* soundButton = UiBuilder::IconButton(header, "sound", UiBuilder::Art("icon_sound_on", 96, 96),
                                                  {1, 0.5f}, {-70, 0}, {76, 76});
    auto* soundSwitch = soundButton->gameObject()->AddComponent<GUIMusicSoundButtonBehavior>();
    soundSwitch->soundOrMusic = SoundMusic::Sound;
    // Both icons are handed over so the button can switch between them; it was created showing the
    // "on" one.
    soundSwitch->buttonSpriteOn = UiBuilder::Art("icon_sound_on", 96, 96);
    soundSwitch->buttonSpriteOff = UiBuilder::Art("icon_sound_off", 96, 96);

    // The wallet as in the machines: the balance right of the menu button, the level left of the
    // sound button with its number over the bar.
    HudBuilder::BalanceCounter(header, {0, 0.5f}, {150, 0}, 230);
    HudBuilder::LevelDisplay(header, {1, 0.5f}, {{-230, 19}, {190, 30}, 22, TextAnchor::MiddleCenter},
                             {-230, -15}, {190, 28});
    TimeGiftBuilder::Build(header);
    DailySpinBuilder::Build(header);

    // Between the header and the shop's bottom bar; the carousel places it for the screen.
    GameObject* area = UiBuilder::Rect(canvas, "machines", kCenter, {0, -3}, {1200, 466});
    auto* lobby = area->AddComponent<LobbyController>();
    // Stays null when there are no machines; the pager and the layout below both test it.
    LobbyCarousel* carousel = nullptr;
    if (machines.empty()) {
        UiBuilder::Text(area, "empty", "No machines are installed yet.", 34, kCenter, {0, 0}, {900, 60});
    } else {
        // A swipe that starts between the tiles is the carousel's too.
        area->AddComponent<UIImage>()->color = Color::clear();
        carousel = area->AddComponent<LobbyCarousel>();
        // Tiles follow the order of the list, and the index also picks the stand-by symbol. They
        // are all created at the centre with the default grid's tile size; carousel->Arrange
        // spreads them out later.
        for (std::size_t i = 0; i < machines.size(); ++i)
            carousel->tiles.emplace_back(
                MakeMachineTile(area, lobby, machines[i], static_cast<int>(i), {0, 0}, LobbyGrid{}.tile));
    }

    ShopTemplates::AddToLobby(canvas);
    // Looked up by name right after AddToLobby, so the shop must be added first.
    GameObject* bar = canvas->FindChild("bottom bar");
    // The arrows and the page dots lie over the tiles' band, outside the machine area, so that the
    // lobby's own controls stay the machine tiles.
    if (carousel) {
        GameObject* pager = UiBuilder::FullRect(canvas, "carousel");
        carousel->dots = UiBuilder::FullRect(pager, "page dots");
        const Weak<LobbyCarousel> c(carousel);
        // Counted from the lower left corner. The two arrows mirror each other on the 1280 wide
        // design, 64 from the left and 1280 - 1216 = 64 from the right, at half of its 720 height.
        UIButton* prev = UiBuilder::IconButton(pager, "previous machines", UiBuilder::Art("arrow_left", 96, 96),
                                               {0, 0}, {64, 360}, {96, 96});
        prev->onClick.AddPermanent([c] {
            if (c) c->ShowPrevious();
        });
        UIButton* next = UiBuilder::IconButton(pager, "next machines", UiBuilder::Art("arrow_right", 96, 96),
                                               {0, 0}, {1216, 360}, {96, 96});
        next->onClick.AddPermanent([c] {
            if (c) c->ShowNext();
        });
        // The carousel is given the arrow and dot objects, which live outside its own area and
        // which it could not find among its children.
        carousel->previousButton = prev->gameObject();
        carousel->nextButton = next->gameObject();
    }
    BuildWindowLayer();
    ChestTemplates::ResumeWaitingGame(area);
    GameObject::Create("ApplicationQuit")->AddComponent<ApplicationQuit>();
    DailyRewardTemplates::AddToLobby();
    GameObject* banner = PromoTemplates::AddToLobby(options.promo);

    // Every piece follows the screen's shape, now and whenever it changes.
    const int tiles = static_cast<int>(machines.size());
    // Shared so that successive layout passes work on the same HeaderPlaces. A plain captured copy
    // would be const inside the callback, and copies of the callback would each have their own.
    auto places = std::make_shared<LobbyLayout::HeaderPlaces>();
    OnScreen(canvas, [tiles, places, h = Weak<GameObject>(header), b = Weak<GameObject>(bar),
                      p = Weak<GameObject>(banner), a = Weak<GameObject>(area), c = Weak<LobbyCarousel>(carousel),
                      t = Weak<CurvedTitle>(curvedTitle)](const Screen::Size& size) {
        // Worked out afresh on each pass from the screen size and the tile count. The count is
        // fixed when the scene is built.
        const LobbyGrid grid = LobbyGrid::For(size, tiles);
        if (GameObject* g = h.get()) LobbyLayout::ArrangeHeader(g, grid, *places);
        LobbyLayout::ArrangeBottomBar(b.get(), p.get(), grid);
        // The carousel takes the grid and does its own placing. Without one, the plain area with
        // the "no machines" message is set to the grid's area, measured from the lower left
        // corner.
        if (LobbyCarousel* carousel = c.get())
            carousel->Arrange(grid);
        else if (UIRect* r = a ? a->GetComponent<UIRect>() : nullptr)
            r->Place({0, 0}, grid.areaCenter, grid.areaSize, kCenter);
        if (CurvedTitle* title = t.get()) title->Fit(size, Screen::Pixels());
        // Looked up on each pass because the readout was made inside BuildWindowLayer, which does
        // not return it.
        LobbyLayout::PlaceReadout(GameObject::Find(FpsReadout::kObjectName), grid);
    });
}

// Sets up windows, back key and shop first, so they are in place when the machine's own builder
// runs. If there is such a builder, it gets the machine's ID and this method adds no camera,
// canvas or background; those are left to it. Otherwise a simple notice with a way back is shown.
void GameScenes::BuildMachineScene(const MachineEntry& machine, const GameSceneOptions& options) {
    BuildWindowLayer();
    GameObject::Create("BackButton")->AddComponent<BackButton>();
    ShopTemplates::AddToMachine();
    if (options.buildMachineScene) {
        options.buildMachineScene(machine.machineID);
        return;
    }
    MakeCamera();
    GameObject* canvas = MakeCanvas("Machine canvas", 0);
    MakeBackground(canvas);
    UIText* title = UiBuilder::Text(canvas, "title", machine.title, 64, kCenter, {0, 80}, {1000, 90},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
    title->fontStyle = FontStyle::Bold;
    UiBuilder::Text(canvas, "note", "This machine is on its way.", 32, kCenter, {0, -10}, {900, 50});
    UIButton* back = UiBuilder::Button(canvas, "lobby", "blue", "LOBBY", kCenter, {0, -120}, {240, 80});
    back->onClick.AddPermanent([] {
        // The loader comes from the start scene. If that scene has not run there may be none, and
        // the click then does nothing.
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(kLobbyScene);
    });
}

// Scans once and gives the lobby a copy of that list, so machine files added later appear only
// after another registration. Options and entries are captured by value because the builders run
// long after this call. An unavailable machine stays in the list and gets a tile, but no scene.
std::vector<MachineEntry> GameScenes::Register(Engine& engine, const GameSceneOptions& options) {
    // The folder is extended with "/machines": an assetDir of "data" makes the scan read
    // "data/machines".
    const std::string assets = options.assetDir.empty() ? MachineCatalogue::Root() : options.assetDir;
    std::vector<MachineEntry> machines = LobbyMachineList::Scan(assets + "/machines");
    engine.RegisterScene(kStartScene, "Start", [options] { BuildStartScene(options); });
    engine.RegisterScene(kLobbyScene, "Lobby", [machines, options] { BuildLobbyScene(machines, options); });
    for (const MachineEntry& m : machines)
        if (m.available)
            engine.RegisterScene(m.sceneNumber, m.machineID, [m, options] { BuildMachineScene(m, options); });
    return machines;
}

}  // namespace Norq
