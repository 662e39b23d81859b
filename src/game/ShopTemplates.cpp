/*
 * Builds the coin shop: the catalogue of packs, the lobby's bottom bar, the offer on a machine and
 * the three windows in which packs are had for watching an ad. AddCatalogue registers two products
 * with the callbacks that credit their coins, and the ad buttons refer to those products by
 * identifier. In the lobby a DealSaleController is given the deal's cycle, and display components
 * on the banner and in the shop window report it through events that set texts, colours and
 * visibility. The windows are opened through Open, which keeps a second one of the same name from
 * appearing.
 */
#include "game/ShopTemplates.h"

#include <string>

#include "game/DialogKit.h"
#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "rewards/DealSaleController.h"
#include "rewards/DealSaleGUIController.h"
#include "rewards/DealSalePU.h"
#include "rewards/NoMoneyPU.h"
#include "rewards/PurchaseEvents.h"
#include "rewards/PurchaseProduct.h"
#include "rewards/Purchaser.h"
#include "rewards/RewardedAdButton.h"
#include "rewards/ShopThingHelper.h"
#include "spin/NoMoneyOffer.h"
#include "spin/SlotControls.h"
#include "ui/GuiController.h"
#include "ui/IWindowManager.h"

namespace Norq {

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Color kDim{0.75f, 0.72f, 0.85f, 1};

UIText* LabelOf(UIButton* b) {
    GameObject* g = b ? b->gameObject()->FindChild("label") : nullptr;
    return g ? g->GetComponent<UIText>() : nullptr;
}

// A green WATCH AD button that buys productID through a rewarded ad.
UIButton* AdButton(GameObject* parent, const std::string& productID, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    UIButton* b = UiBuilder::Button(parent, "watch ad", "green", "WATCH AD", anchor, position, size);
    // The identifier is what ties the button to a product, so it has to be one that AddCatalogue
    // registers. A click goes through Press(), and the component also gets the button and its
    // label to work with.
    auto* ad = b->gameObject()->AddComponent<RewardedAdButton>();
    ad->button = b;
    ad->label = LabelOf(b);
    ad->productID = productID;
    b->onClick.AddPermanent([a = Weak<RewardedAdButton>(ad)] {
        if (a) a->Press();
    });
    return b;
}

// Puts a comma before a digit when the digits from it to the end are a multiple of three: for
// 25000 that is i = 2, where 5 - 2 = 3, giving "25,000". The i > 0 test keeps a six-digit number
// from starting with a comma. v must not be negative, as the sign would count as a digit.
std::string Grouped(std::int64_t v) {
    std::string s = std::to_string(v), out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && (s.size() - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return out;
}

// One pack of the shop: coins, amount, the price in ads and its button.
ShopThingHelper* PackLine(GameObject* parent, const std::string& name, std::int64_t coins,
                          const std::string& productID, Vector2 position, bool deal) {
    UIImage* back = UiBuilder::Panel(parent, name, kCenter, position, {680, 118});
    if (!deal) back->color = {0.8f, 0.78f, 0.95f, 1};
    GameObject* line = back->gameObject();
    auto* helper = line->AddComponent<ShopThingHelper>();
    UIImage* coin =
        UiBuilder::Image(line, "coin", UiBuilder::Art("coin", 96, 96), {0, 0.5f}, {70, 0}, {76, 76});
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    DialogKit::Bold(line, "amount", Grouped(coins) + " COINS", 36, {0, 0.5f}, {250, deal ? 16.0f : 12.0f},
                    {260, 48}, deal ? UiBuilder::kGold : Color::white());
    UIText* note = UiBuilder::Text(line, "note", "FREE - one short video", 20, {0, 0.5f}, {250, -26},
                                   {260, 28}, TextAnchor::MiddleCenter, kDim);
    note->wrap = false;
    helper->thingBuyButton = AdButton(line, productID, {1, 0.5f}, {-120, 0}, {200, 78});
    return helper;
}

}  // namespace

Purchaser* ShopTemplates::AddCatalogue(GameObject* parent) {
    GameObject* g = GameObject::Create("shop catalogue", parent);
    auto* events = g->AddComponent<PurchaseEvents>();
    g->AddComponent<PurchaseProduct>();
    auto* purchaser = g->AddComponent<Purchaser>();
    // Makes a separate callback for each amount. It holds the events component weakly, so a call
    // that comes after the catalogue is gone does nothing.
    auto credit = [e = Weak<PurchaseEvents>(events)](std::int64_t coins) {
        return [e, coins] {
            if (e) e->AddCoins(coins);
        };
    };
    // The shown name and the credited amount both come from kPackCoins, here "5,000 coins" and
    // 5000. The identifier is a constant of its own and does not follow a change of the amount.
    purchaser->consumable.emplace_back(Grouped(kPackCoins) + " coins", kCoinsPack, credit(kPackCoins));
    purchaser->consumable.emplace_back("Deal pack of " + Grouped(kDealCoins) + " coins", kDealPack,
                                       credit(kDealCoins));
    return purchaser;
}

// Windows are told apart by the template's name alone, so a second no-money offer is dropped while
// one is up, even if its lower-bet action differs. Without a window manager the check is skipped,
// and without a GuiController nothing opens.
void ShopTemplates::Open(const Template& window) {
    if (IWindowManager* w = IWindowManager::Instance(); w && w->HasPopUpWindow(window.name)) return;
    if (GuiController* gui = GuiController::Instance()) gui->ShowPopUp(window);
}

void ShopTemplates::AddToLobby(GameObject* canvas) {
    AddCatalogue(canvas);
    GameObject* bar = UiBuilder::Rect(canvas, "bottom bar", {0.5f, 0}, {0, 62}, {1280, 124});
    auto* deal = bar->AddComponent<DealSaleController>();
    deal->workingTimeSpan = kWorkingSpan;
    deal->pausedTimeSpan = kPausedSpan;
    // Comes after both spans are set, so that it works on these values and not on the defaults.
    deal->OnValidate();

    UIButton* shop = UiBuilder::Button(bar, "shop", "green", "SHOP", {0, 0.5f}, {150, 0}, {230, 84});
    UIImage* coin = UiBuilder::Image(shop->gameObject(), "coin", UiBuilder::Art("coin", 64, 64), {0, 0.5f},
                                     {34, 2}, {46, 46});
    coin->raycastTarget = false;
    shop->onClick.AddPermanent([] { Open(ShopWindow()); });

    // The banner: gold while the deal is on, grey with the wait for the next one while it is off.
    UIButton* banner = UiBuilder::Button(bar, "deal", "red", "DEAL 03:00:00", kCenter, {0, 0}, {380, 90});
    auto* display = banner->gameObject()->AddComponent<DealSaleGUIController>();
    UIText* label = LabelOf(banner);
    label->fontStyle = FontStyle::Bold;
    label->wrap = false;
    UIImage* face = banner->gameObject()->GetComponent<UIImage>();
    const Weak<UIText> text(label);
    const Weak<UIImage> look(face);
    const Weak<UIButton> button(banner);
    // The banner's text is set from several events, so a running time is accepted only while the
    // deal is on; a late one would otherwise overwrite the wait for the next deal.
    display->TimeUpdateEvent.AddPermanent([text](const std::string& t) {
        if (text && DealSaleController::Instance() && DealSaleController::Instance()->IsDealTime())
            text->SetText("DEAL " + t);
    });
    display->PausedTimeUpdateEvent.AddPermanent([text](const std::string& t) {
        if (text) text->SetText("NEXT DEAL " + t);
    });
    // Switching off puts up a plain NEXT DEAL until the first wait time arrives. Switching on
    // changes only the colour and leaves the text to the next time update.
    display->SaleEvent.AddPermanent([look, text](bool on) {
        if (look) look->color = on ? Color::white() : Color{0.55f, 0.55f, 0.6f, 1};
        if (text && !on) text->SetText("NEXT DEAL");
    });
    banner->onClick.AddPermanent([] { Open(DealSaleWindow()); });
}

void ShopTemplates::AddToMachine() {
    GameObject* g = AddCatalogue()->gameObject();
    auto* offer = g->AddComponent<NoMoneyOffer>();
    offer->showOffer = [](SlotControls& controls) {
        // Stays empty when the bet cannot be lowered; NoMoneyWindow takes an empty function as the
        // sign to word its hint for the ad alone and to centre the ad button. The controls are
        // held weakly because the window may outlive them.
        std::function<void()> lower;
        if (NoMoneyOffer::CanLowerBet(controls))
            lower = [c = Weak<SlotControls>(&controls)] {
                if (c) NoMoneyOffer::LowerBetToBalance(*c);
            };
        Open(NoMoneyWindow(std::move(lower)));
    };
}

Template ShopTemplates::ShopWindow() {
    return Template(kShop, [](GameObject& root) {
        auto* window = root.AddComponent<PopUpsController>();
        DialogKit::Dialog d = DialogKit::Make(root, {800, 560}, "SHOP");
        GameObject* panel = d.panel;
        UiBuilder::Text(panel, "hint", "Watch a short video, get the coins.", 24, {0.5f, 1}, {0, -100},
                        {700, 34}, TextAnchor::MiddleCenter, kDim);
        PackLine(panel, "pack", kPackCoins, kCoinsPack, {0, 60}, false);
        // The deal's line lives while the window does; its display stays on to hear the deal change.
        ShopThingHelper* dealLine = PackLine(panel, "deal pack", kDealCoins, kDealPack, {0, -72}, true);
        GameObject* dealObject = dealLine->gameObject();
        UIText* countdown = UiBuilder::Text(dealObject, "countdown", "DEAL 03:00:00", 22, {0, 1}, {120, 4},
                                            {200, 30}, TextAnchor::MiddleCenter, UiBuilder::kGold);
        countdown->fontStyle = FontStyle::Bold;
        // Takes the same place as the deal's line, at (0, -72). SaleEvent shows one and hides the
        // other, so they do not overlap.
        UIText* next = UiBuilder::Text(panel, "next deal", "NEXT DEAL", 26, kCenter, {0, -72}, {680, 40},
                                       TextAnchor::MiddleCenter, kDim);
        auto* display = panel->AddComponent<DealSaleGUIController>();
        const Weak<GameObject> line(dealObject);
        const Weak<UIText> nextText(next), countText(countdown);
        dealObject->SetActive(false);
        display->SaleEvent.AddPermanent([line, nextText](bool on) {
            if (line) line->SetActive(on);
            if (nextText) nextText->gameObject()->SetActive(!on);
        });
        // Needs no check of the deal's state, unlike the lobby's banner: the countdown is a child
        // of the deal's line and is hidden with it.
        display->TimeUpdateEvent.AddPermanent([countText](const std::string& t) {
            if (countText) countText->SetText("DEAL " + t);
        });
        display->PausedTimeUpdateEvent.AddPermanent([nextText](const std::string& t) {
            if (nextText) nextText->SetText("NEXT DEAL IN " + t);
        });
        DialogKit::CloseButton(panel, window, "CLOSE");
    });
}

Template ShopTemplates::DealSaleWindow() {
    return Template(kDealSale, [](GameObject& root) {
        // Made first, since its onText is read for the state line below and the CLOSE button needs
        // the window. It also receives the state and time labels and the ad button.
        auto* window = root.AddComponent<DealSalePU>();
        DialogKit::Dialog d = DialogKit::Make(root, {640, 540}, "DEAL SALE");
        GameObject* panel = d.panel;
        UIImage* coin = UiBuilder::Image(panel, "coin", UiBuilder::Art("coin", 128, 128), kCenter, {-170, 94},
                                         {100, 100});
        coin->preserveAspect = true;
        coin->raycastTarget = false;
        DialogKit::Bold(panel, "amount", Grouped(kDealCoins) + " COINS", 46, kCenter, {50, 110}, {380, 60},
                        UiBuilder::kGold);
        UiBuilder::Text(panel, "note", "FREE - one short video", 22, kCenter, {50, 68}, {380, 30},
                        TextAnchor::MiddleCenter, kDim);
        window->stateText = UiBuilder::Text(panel, "state", window->onText, 22, kCenter, {0, 16}, {500, 30},
                                            TextAnchor::MiddleCenter, kDim);
        window->dealTimeText =
            DialogKit::Bold(panel, "time", "00:00:00", 40, kCenter, {0, -22}, {300, 52}, Color::white());
        window->thingBuyButton = AdButton(panel, kDealPack, kCenter, {0, -104}, {240, 80});
        DialogKit::CloseButton(panel, window, "CLOSE");
    });
}

// lowerBet is copied into the template, so the window can be built after the caller's own function
// is gone. Whether it is set decides the hint's wording and the place of the ad button.
Template ShopTemplates::NoMoneyWindow(std::function<void()> lowerBet) {
    return Template(kNoMoney, [lowerBet](GameObject& root) {
        auto* window = root.AddComponent<NoMoneyPU>();
        DialogKit::Dialog d = DialogKit::Make(root, {700, 400}, "");
        GameObject* panel = d.panel;
        window->message = DialogKit::Bold(panel, "message", NoMoneyPU::kMessage, 38, {0.5f, 1}, {0, -70},
                                          {620, 60}, UiBuilder::kGold);
        const bool canLower = static_cast<bool>(lowerBet);
        UIText* hint = UiBuilder::Text(
            panel, "hint",
            canLower ? "Get " + Grouped(kPackCoins) + " free coins for a short video, or play a smaller bet."
                     : "Get " + Grouped(kPackCoins) + " free coins for a short video.",
            24, kCenter, {0, 40}, {620, 64}, TextAnchor::MiddleCenter, kDim);
        hint->wrap = true;
        // With LOWER BET beside it the two centres are 280 apart and each button is 250 wide,
        // which leaves a gap of 30; otherwise the ad button moves to the middle.
        UIButton* ad = AdButton(panel, kCoinsPack, kCenter, {canLower ? -140.0f : 0.0f, -50}, {250, 80});
        window->watchAd = ad->gameObject()->GetComponent<RewardedAdButton>();
        // Built in either case; NoMoneyPU gets both the button and the possibly empty lowerBet,
        // and nothing in this function hides the button.
        UIButton* lower =
            UiBuilder::Button(panel, "lower bet", "blue", "LOWER BET", kCenter, {140, -50}, {250, 80});
        lower->onClick.AddPermanent([w = Weak<NoMoneyPU>(window)] {
            if (w) w->LowerBet_Click();
        });
        window->lowerBetButton = lower;
        window->lowerBet = lowerBet;
        UIButton* close = UiBuilder::Button(panel, "close", "grey", "CLOSE", {0.5f, 0}, {0, 56}, {200, 64});
        close->onClick.AddPermanent([w = Weak<PopUpsController>(window)] {
            if (w) w->CloseWindow();
        });
    });
}

}  // namespace Norq
