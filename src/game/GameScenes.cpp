#include "game/GameScenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/AchievementTemplates.h"
#include "game/ChestTemplates.h"
#include "game/DailyRewardTemplates.h"
#include "game/DailySpinBuilder.h"
#include "game/FpsReadout.h"
#include "game/HudBuilder.h"
#include "game/MachineCatalogue.h"
#include "game/NewPlayer.h"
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

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
// Windows draw over everything a scene puts on its own canvases.
constexpr int kWindowLayerOrder = 100;

GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Canvas>()->sortingOrder = order;
    return g;
}

void MakeCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
}

void MakeBackground(GameObject* canvas) {
    UIImage* back = UiBuilder::Image(canvas, "background", UiBuilder::Art("background", 1280, 720), kCenter,
                                     {0, 0}, {1280, 720});
    back->gameObject()->GetComponent<UIRect>()->Fill();
    back->raycastTarget = false;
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
    ads->bg = Weak<GameObject>(bg);
    bg->SetActive(false);
}

// The bar in the style of the loading window: a dark track with a gold fill.
UISlider* MakeBar(GameObject* parent, Vector2 position, Vector2 size) {
    UIImage* track = UiBuilder::Image(parent, "progress", UiBuilder::Art("bar_track", 400, 48), kCenter,
                                      position, size);
    track->type = UIImage::Type::Sliced;
    track->sliceBorder = {24, 24, 24, 24};
    track->borderScale = size.y / 48.0f;
    track->raycastTarget = false;
    GameObject* area = UiBuilder::FullRect(track->gameObject(), "fill area");
    area->GetComponent<UIRect>()->Fill(14, 10, 14, 10);
    // The slider stretches the fill over its share of the area.
    auto* fill = UiBuilder::FullRect(area, "fill")->AddComponent<UIImage>();
    fill->sprite = UiBuilder::Art("bar_fill", 400, 32);
    fill->type = UIImage::Type::Sliced;
    fill->sliceBorder = {16, 16, 16, 16};
    fill->borderScale = (size.y - 20) / 32.0f;
    fill->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<UISlider>();
    slider->interactable = false;
    slider->fillRect = Weak<UIRect>(fill->gameObject()->GetComponent<UIRect>());
    slider->SetValueWithoutNotify(0);
    return slider;
}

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
    load->OnValidate();
    return screen;
}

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
    screen->consentButton = Weak<UIButton>(consent);
    screen->declineButton = Weak<UIButton>(decline);
    screen->privacyPolicy = Weak<UIButton>(privacy);
    screen->privacyPolicyUrl = options.ads.privacyPolicyUrl;
    screen->openUrl = options.openUrl;
    screen->onChosen = [self = Weak<GameObject>(p), n = Weak<GameObject>(next)] {
        if (GameObject* g = self.get()) g->SetActive(false);
        if (GameObject* g = n.get()) g->SetActive(true);
    };
    return p;
}

std::string ToUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const char* const kTileSymbols[] = {"seven", "cherry", "bell", "diamond", "watermelon",
                                    "grape", "lemon",  "star", "bar"};

void MakeMachineTile(GameObject* parent, LobbyController* lobby, const MachineEntry& m, int index,
                     Vector2 position, Vector2 size) {
    UIImage* tile = UiBuilder::Panel(parent, "machine " + (m.machineID.empty() ? m.file : m.machineID),
                                     kCenter, position, size);
    auto* button = tile->gameObject()->AddComponent<UIButton>();
    const char* symbol = kTileSymbols[static_cast<std::size_t>(index) % std::size(kTileSymbols)];
    // The jackpot lines take the top of the tile; the picture makes room for them.
    const float jackpotLines = m.available ? static_cast<float>(m.jackpots.size()) : 0;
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
        UIText* amount = UiBuilder::Text(tile->gameObject(), "jackpot " + m.jackpots[k].first, "", 22,
                                         {0.5f, 1}, {0, -24 - 26 * static_cast<float>(k)}, {size.x - 30, 26},
                                         TextAnchor::MiddleCenter, Color::white());
        amount->fontStyle = FontStyle::Bold;
        amount->outlineWidth = 2;
        auto* info = amount->gameObject()->AddComponent<JackPotInfo>();
        info->machineID = m.machineID;
        info->jpName = m.jackpots[k].first;
        info->defaultValue = m.jackpots[k].second;
        info->prefix = ToUpper(m.jackpots[k].first) + " ";
        info->amountText = amount;
    }
    if (m.available) {
        const int value = m.sceneNumber - 1;
        button->onClick.AddPermanent([l = Weak<LobbyController>(lobby), value] {
            if (l) l->SceneLoad(value);
        });
    } else {
        button->SetInteractable(false);
        picture->color = {0.4f, 0.4f, 0.45f, 1};
        UiBuilder::Text(tile->gameObject(), "unavailable", "UNAVAILABLE", 24, kCenter, {0, size.y * 0.1f},
                        {size.x - 30, 40}, TextAnchor::MiddleCenter, {1, 0.45f, 0.4f, 1});
    }
}

}  // namespace

GameObject* GameScenes::BuildWindowLayer() {
    GameObject* canvas = MakeCanvas("Window canvas", kWindowLayerOrder);
    GameObject* gui = UiBuilder::FullRect(canvas, "GUI");
    auto* manager = gui->AddComponent<GuiController>();
    manager->MessageWindowPrefab = WindowTemplates::MessageBox();
    manager->popUpPrefabs = {WindowTemplates::SettingsWindow(), WindowTemplates::MessageBox()};
    FpsReadout::Add(canvas);
    return gui;
}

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
    const char* symbols[] = {"cherry", "seven", "bell", "diamond", "watermelon"};
    for (int i = 0; i < 5; ++i) {
        UIImage* symbol = UiBuilder::Image(canvas, symbols[i], UiBuilder::Art(symbols[i], 128, 128), kCenter,
                                           {(i - 2) * 150.0f, 250}, {112, 112});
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
        loading->SetActive(false);
        MakeConsentScreen(canvas, options, loading);
    }

    BuildWindowLayer();
    GameObject::Create("BackButton")->AddComponent<BackButton>();
}

void GameScenes::BuildHouseAd(GameObject* stage, AdService::Format format) {
    UIImage* back = UiBuilder::Image(stage, "art", UiBuilder::Art("background", 1280, 720), kCenter, {0, 0},
                                     {1280, 720});
    back->gameObject()->GetComponent<UIRect>()->Fill();
    back->color = {0.55f, 0.8f, 1.0f, 1};
    back->raycastTarget = false;
    UIImage* card = UiBuilder::Panel(stage, "card", kCenter, {0, -10}, {820, 500});
    card->raycastTarget = false;
    GameObject* c = card->gameObject();
    const char* sea[] = {"sea_pearl", "sea_chest", "sea_wild", "sea_anchor", "sea_shell"};
    for (int i = 0; i < 5; ++i) {
        UIImage* symbol = UiBuilder::Image(c, sea[i], UiBuilder::Art(sea[i], 160, 160), kCenter,
                                           {(i - 2) * 140.0f, 110}, {i == 2 ? 150.0f : 118.0f, 150});
        symbol->preserveAspect = true;
        symbol->raycastTarget = false;
    }
    UIText* head = UiBuilder::Text(c, "headline", "Try Sunken Treasure!", 58, kCenter, {0, -28}, {760, 80},
                                   TextAnchor::MiddleCenter, UiBuilder::kGold);
    head->fontStyle = FontStyle::Bold;
    head->outlineWidth = 3;
    UiBuilder::Text(c, "tagline",
                    format == AdService::Format::Rewarded ? "Watch to the end for your free coins."
                                                          : "Dive for pearls, chests and wild jackpots.",
                    28, kCenter, {0, -100}, {740, 44});
    UIText* cta = UiBuilder::Text(c, "play", "IN THE LOBBY NOW", 30, kCenter, {0, -172}, {500, 44},
                                  TextAnchor::MiddleCenter, {0.55f, 1, 0.6f, 1});
    cta->fontStyle = FontStyle::Bold;
    for (UIText* t : c->GetComponentsInChildren<UIText>()) t->raycastTarget = false;
}

void GameScenes::BuildLobbyScene(const std::vector<MachineEntry>& machines, const GameSceneOptions& options) {
    MakeCamera();
    GameObject* canvas = MakeCanvas("Lobby canvas", 0);
    MakeBackground(canvas);

    GameObject* header = UiBuilder::Rect(canvas, "header", {0.5f, 1}, {0, -60}, {1280, 120});
    UIText* title = UiBuilder::Text(header, "title", "NORQ SLOTS", 46, kCenter, {0, 0}, {300, 80},
                                    TextAnchor::MiddleCenter, UiBuilder::kGold);
    title->fontStyle = FontStyle::Bold;
    title->outlineWidth = 3;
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
    menuButton->onClick.AddPermanent([o = Weak<ShowGuiPopUp>(opener), reset, pages = options.promo] {
        if (o) o->ShowPopUp(WindowTemplates::MainMenu(reset, pages));
    });
    UIButton* soundButton = UiBuilder::IconButton(header, "sound", UiBuilder::Art("icon_sound_on", 96, 96),
                                                  {1, 0.5f}, {-70, 0}, {76, 76});
    auto* soundSwitch = soundButton->gameObject()->AddComponent<GUIMusicSoundButtonBehavior>();
    soundSwitch->soundOrMusic = SoundMusic::Sound;
    soundSwitch->buttonSpriteOn = UiBuilder::Art("icon_sound_on", 96, 96);
    soundSwitch->buttonSpriteOff = UiBuilder::Art("icon_sound_off", 96, 96);

    // The wallet as in the machines: the balance right of the menu button, the level left of the
    // sound button with its number over the bar.
    HudBuilder::BalanceCounter(header, {0, 0.5f}, {150, 0}, 230);
    HudBuilder::LevelDisplay(header, {1, 0.5f}, {{-230, 19}, {190, 30}, 22, TextAnchor::MiddleCenter},
                             {-230, -15}, {190, 28});
    TimeGiftBuilder::Build(header);
    DailySpinBuilder::Build(header);

    // Between the header and the shop's bottom bar.
    constexpr float kAreaHeight = 466;
    GameObject* area = UiBuilder::Rect(canvas, "machines", kCenter, {0, -3}, {1200, kAreaHeight});
    auto* lobby = area->AddComponent<LobbyController>();
    if (machines.empty()) {
        UiBuilder::Text(area, "empty", "No machines are installed yet.", 34, kCenter, {0, 0}, {900, 60});
    } else {
        const int n = static_cast<int>(machines.size());
        const int columns = std::min(n, 4);
        const int rows = (n + columns - 1) / columns;
        const float gap = 28;
        const float w = std::min(260.0f, (1200 - gap * (columns - 1)) / columns);
        const float h = std::min(
            320.0f, (kAreaHeight - 20 - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
        for (int i = 0; i < n; ++i) {
            const int row = i / columns, col = i % columns;
            const int inRow = std::min(columns, n - row * columns);
            const float x = (static_cast<float>(col) - (inRow - 1) * 0.5f) * (w + gap);
            const float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * (h + gap);
            MakeMachineTile(area, lobby, machines[static_cast<std::size_t>(i)], i, {x, y}, {w, h});
        }
    }

    ShopTemplates::AddToLobby(canvas);
    BuildWindowLayer();
    ChestTemplates::ResumeWaitingGame(area);
    GameObject::Create("ApplicationQuit")->AddComponent<ApplicationQuit>();
    DailyRewardTemplates::AddToLobby();
    PromoTemplates::AddToLobby(options.promo);
}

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
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(kLobbyScene);
    });
}

std::vector<MachineEntry> GameScenes::Register(Engine& engine, const GameSceneOptions& options) {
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
