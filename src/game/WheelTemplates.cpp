/*
 * Builds the fortune wheel and its two effects in code, as templates whose lambdas run when a copy
 * is instantiated. FortuneWheel puts the controller on the root and hangs the visible parts under
 * one frame. The sectors sit inside the face that the controller gets as its Reel, while the rim,
 * lamps, pointer, hub and winner's glow are siblings of that face. As each part is made it is
 * handed to the controller, and OnValidate runs once all of them are in place. WinSectorHighlight
 * and CoinBurst are separate templates that the wheel only refers to.
 */
#include "game/WheelTemplates.h"

#include "game/UiBuilder.h"
#include "game/WindowFit.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "ui/CoinProcAnim.h"
#include "ui/WinCelebration.h"
#include "wheel/ArrowBeviour.h"
#include "wheel/LampsControllerGUI.h"
#include "wheel/LampsPositions.h"
#include "wheel/PointerAnimator.h"
#include "wheel/PointerBehavior.h"
#include "wheel/Sector.h"
#include "wheel/SetTextPosition.h"
#include "wheel/SpinButton.h"
#include "wheel/WheelController.h"
#include "wheel/WinLightSector.h"
#include "wheel/WinText.h"

namespace Norq {

namespace {
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr int kLamps = 16;
constexpr Color kShade{0.02f, 0.0f, 0.08f, 0.7f};
}  // namespace

// The prizes add up to 21500 coins, so with eight equally likely sectors a turn is worth 2687.5 on
// average.
std::vector<WheelTemplates::SectorPrize> WheelTemplates::DefaultSectors() {
    return {{1000, false}, {250, false}, {2500, false}, {500, false},
            {10000, true}, {750, false}, {5000, true},  {1500, false}};
}

// The two velocity corners mirror each other sideways, -420 and 420, and both have a positive y,
// so the burst spreads evenly to the left and right while it rises.
Template WheelTemplates::CoinBurst() {
    return Template("WheelCoinBurst", [](GameObject& root) {
        root.AddComponent<UIRect>()->Place(kCenter, {0, 0}, {10, 10});
        auto* fountain = root.AddComponent<CoinProcAnim>();
        fountain->coinPrefab = {WinCelebration::CoinTemplate(40), WinCelebration::CoinTemplate(28)};
        fountain->coinsCount = 24;
        fountain->maxDelay = 0.4f;
        fountain->gravity = 1400;
        fountain->lifeTime = 1.6f;
        fountain->radius = 30;
        fountain->V01 = {-420, 380, 0};
        fountain->V02 = {420, 760, 0};
        fountain->autoJump = true;
    });
}

// The glow is as large as the wheel face, so its centre and the face's fall together when it is
// placed in the middle of a parent of the same size.
Template WheelTemplates::WinSectorHighlight() {
    return Template(kWinSector, [](GameObject& root) {
        root.AddComponent<UIRect>()->Place(kCenter, {0, 0}, {kWheelSize, kWheelSize});
        auto* glow = root.AddComponent<UIImage>();
        glow->sprite = UiBuilder::Art("wheel_sector_glow", 512, 512);
        // The glow covers the whole wheel, so it must not catch taps meant for what lies beneath
        // it.
        glow->raycastTarget = false;
        root.AddComponent<WinLightSector>();
        root.AddComponent<WinText>();
    });
}

Template WheelTemplates::FortuneWheel(const WheelOptions& options) {
    // The options are copied into the lambda, because it runs at instantiation, when the caller's
    // object may be gone.
    return Template(kFortuneWheel, [options](GameObject& root) {
        root.AddComponent<UIRect>()->Fill();
        auto* wheel = root.AddComponent<NorqFW::WheelController>();
        root.AddComponent<AudioSource>();
        wheel->spinSound = AudioClip::Load("sounds/spin.wav");
        wheel->mainRotTime = options.mainRotTime;
        wheel->mainRotEase = EaseAnim::EaseInOutCubic;
        wheel->inRotTime = 0.3f;
        wheel->inRotAngle = 8;
        wheel->outRotTime = 0.35f;
        wheel->outRotAngle = 4;
        wheel->spinSpeedMultiplier = options.spinSpeedMultiplier;
        wheel->rotDir = NorqFW::RotDir::ClockWise;

        // Without the shade backGroundButton is left unset, so this wheel has no background to
        // tap.
        if (options.shade) {
            UIImage* shade = UiBuilder::Shade(&root, "background", kShade);
            auto* leave = shade->gameObject()->AddComponent<UIButton>();
            // The shade keeps its depth whether it takes taps or not.
            leave->disabledColor = Color::white();
            leave->pressedColor = Color::white();
            wheel->backGroundButton = leave;
        }

        // The parts below are placed relative to this frame, so moving it by 8 units moves the
        // whole wheel together.
        GameObject* frame = UiBuilder::Rect(&root, "wheel", kCenter, {0, -8}, {kWheelSize, kWheelSize});
        UiBuilder::Image(frame, "rim", UiBuilder::Art("wheel_rim", 600, 600), kCenter, {0, 0}, {600, 600});

        UIImage* face = UiBuilder::Image(frame, "Reel", UiBuilder::Art("wheel_face", 512, 512), kCenter, {0, 0},
                                         {kWheelSize, kWheelSize});
        GameObject* body = face->gameObject();
        // What hangs under body belongs to the part the controller treats as its Reel; what must
        // stay still goes under frame instead.
        wheel->Reel = body;
        const AudioClipPtr hit = AudioClip::Load("sounds/win.wav");
        const AudioClipPtr bigHit = AudioClip::Load("sounds/big_win.wav");
        int i = 0;
        // The order of the prizes sets the order of the sector objects, and the names count from
        // "Sector 1" because i is raised before use.
        for (const SectorPrize& prize : options.sectors) {
            GameObject* g = UiBuilder::Rect(body, "Sector " + std::to_string(++i), kCenter, {0, 0}, {170, 56});
            UIText* amount = UiBuilder::Text(g, "amount", "", 34, kCenter, {0, 0}, {170, 56},
                                             TextAnchor::MiddleCenter, Color::white());
            amount->fontStyle = FontStyle::Bold;
            amount->outlineWidth = 3;
            amount->outlineColor = {0.18f, 0.02f, 0.05f, 1};
            // Long amounts shrink to fit the 170 by 56 box, but not below size 18.
            amount->bestFit = true;
            amount->minFontSize = 18;
            auto* sector = g->AddComponent<NorqFW::Sector>();
            sector->text = amount;
            sector->coins = prize.coins;
            sector->bigWin = prize.bigWin;
            sector->hitSound = prize.bigWin ? bigHit : hit;
            // Only big prizes get the coin burst; for the others hitPrefabs is left alone.
            if (prize.bigWin) sector->hitPrefabs = {CoinBurst()};
            // The text was created empty, so it is refreshed after both text and coins have been
            // set.
            sector->RefreshText();
        }
        auto* texts = body->AddComponent<NorqFW::SetTextPosition>();
        texts->dist = 150;
        // Has to come after the loop, when the sectors to be placed exist.
        texts->SetPostion();

        // The glow sits still over the top sector, where the winner stops.
        GameObject* winParent = UiBuilder::Rect(frame, "win sector", kCenter, {0, 0}, {kWheelSize, kWheelSize});
        wheel->winSectorParent = winParent;
        wheel->winSectorPrefab = WinSectorHighlight();

        GameObject* lampRing = UiBuilder::Rect(frame, "lamps", kCenter, {0, 0}, {0, 0});
        for (int k = 0; k < kLamps; ++k) {
            UIImage* lamp = UiBuilder::Image(lampRing, "Lamp " + std::to_string(k + 1),
                                             UiBuilder::Art("wheel_lamp", 48, 48), kCenter, {0, 0}, {26, 26});
            lamp->raycastTarget = false;
        }
        auto* positions = lampRing->AddComponent<NorqFW::LampsPositions>();
        // The lamps' circle lies on the rim, between the face's edge at 250 and the rim picture's
        // edge at 300.
        positions->dist = 281;
        // The lamps were all created at the centre, so they are spread only now that the ring is
        // complete.
        positions->SetPostion();
        auto* lamps = lampRing->AddComponent<NorqFW::LampsControllerGUI>();
        lamps->lampOn = UiBuilder::Art("wheel_lamp_on", 48, 48);
        wheel->lampsController = lamps;

        UIImage* pointer =
            UiBuilder::Image(frame, "pointer", UiBuilder::Art("wheel_pointer", 120, 150), kCenter, {0, 262}, {64, 80});
        pointer->raycastTarget = false;
        // It swings about its round head.
        pointer->gameObject()->GetComponent<UIRect>()->pivot = {0.5f, 0.7f};
        pointer->gameObject()->AddComponent<AudioSource>();
        auto* click = pointer->gameObject()->AddComponent<NorqFW::PointerBehavior>();
        click->pointerHit = AudioClip::Load("sounds/reel_stop.wav");
        auto* wobble = pointer->gameObject()->AddComponent<NorqFW::PointerAnimator>();
        // One peg per lamp: 360 / 16 = 22.5 degrees. Deriving it from kLamps keeps the wobble in
        // step if the number of lamps changes.
        wobble->pegSpacing = 360.0f / kLamps;
        wheel->pointerAnimator = wobble;

        UIImage* hub = UiBuilder::Image(frame, "spin", UiBuilder::Art("wheel_hub", 200, 200), kCenter, {0, 0},
                                        {150, 150});
        auto* collider = hub->gameObject()->AddComponent<CircleCollider2D>();
        // Slightly less than half the 150 wide picture, so the touch area is round and stays
        // inside the hub.
        collider->radius = 72;
        auto* spin = hub->gameObject()->AddComponent<NorqFW::SpinButton>();
        spin->collider = collider;
        wheel->spinButton = spin;
        UIText* label = UiBuilder::Text(hub->gameObject(), "label", "SPIN", 40, kCenter, {0, 0}, {140, 60},
                                        TextAnchor::MiddleCenter, Color::white());
        label->fontStyle = FontStyle::Bold;
        label->outlineWidth = 3;
        label->outlineColor = {0.35f, 0.0f, 0.02f, 1};

        UIImage* arrow = UiBuilder::Image(frame, "arrow", UiBuilder::Art("wheel_arrow", 120, 100), kCenter,
                                          {-335, 0}, {96, 80});
        arrow->raycastTarget = false;
        // The arrow starts fully transparent and is invisible until something raises its alpha.
        arrow->color.a = 0;
        auto* hint = arrow->gameObject()->AddComponent<NorqFW::ArrowBeviour>();
        hint->sR = arrow->gameObject();
        hint->ease = EaseAnim::EaseOutQuad;
        wheel->arrowBeviour = hint;
        // Beside the wheel the arrow would leave a portrait screen: there it points up from below.
        auto* layout = root.AddComponent<ScreenLayout>();
        // The layout sits on the root and can run after the arrow is gone, so it holds the arrow
        // weakly and checks it first.
        layout->arrange = [a = Weak<GameObject>(arrow->gameObject())](const Screen::Size& screen) {
            if (!a) return;
            // 335 is the arrow's distance from the centre and 48 half its width. With the margin
            // of 16 this asks for 798 units of width, so a 720 wide screen moves the arrow below
            // the wheel and a 1280 wide one keeps it at the side.
            const bool beside = static_cast<float>(screen.width) >= 2 * (335 + 48 + WindowFit::kMargin);
            a->GetComponent<UIRect>()->SetAnchoredPosition(beside ? Vector2{-335, 0} : Vector2{0, -335});
            a->transform.SetLocalEulerAngles({0, 0, beside ? 0.0f : 90.0f});
        };
        // Comes last, since the controller's fields have to be filled before it looks them over.
        wheel->OnValidate();
    });
}

}  // namespace Norq
