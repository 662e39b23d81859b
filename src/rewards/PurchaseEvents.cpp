/*
 * Shows the outcome of purchases to the player and gives product effects a way to credit coins.
 * Start subscribes to the catalogue's good and failed reports; each handler builds its text and
 * hands it to Message, which picks the window. The single-text overloads skip that path and show a
 * timed notice directly.
 */
#include "rewards/PurchaseEvents.h"

#include "progression/SlotPlayer.h"
#include "rewards/Purchaser.h"
#include "ui/GuiController.h"

namespace Norq {

void PurchaseEvents::Start() {
    Purchaser* p = Purchaser::Instance();
    // Start is the one place that subscribes, so without a catalogue at this moment no purchase
    // windows appear later.
    if (!p) return;
    Listen(p->GoodPurchaseEvent, [this](const std::string& id, const std::string& name) {
        // The flag is read at each report, so switching it takes effect from the next purchase.
        if (showGoodMessage) GoodPurchaseMessage(id, name);
    });
    Listen(p->FailedPurchaseEvent, [this](const std::string& id, const std::string& name) {
        if (showFailedMessage) FailedPurchaseMessage(id, name);
    });
}

void PurchaseEvents::Message(const Template& prefab, const std::string& caption, const std::string& text) {
    GuiController* gui = GuiController::Instance();
    if (!gui) return;
    // The template's own window has no caption; the standard box names the outcome.
    if (prefab)
        gui->CreateMessage(
            prefab, "", text, [] {}, nullptr, nullptr);
    else
        gui->CreateMessage(
            gui->MessageWindowPrefab, caption, text, [] {}, nullptr, nullptr);
}

void PurchaseEvents::GoodPurchaseMessage(const std::string&, const std::string& prodName) {
    Message(goodMessagePrefab, kGoodCaption, prodName + " purchased successfull.");
}

// For an id the catalogue does not know, the name arrives as "Unknown product", giving "Unknown
// product - purchase failed."
void PurchaseEvents::FailedPurchaseMessage(const std::string&, const std::string& prodName) {
    Message(failedMessagePrefab, kFailedCaption, prodName + " - purchase failed.");
}

void PurchaseEvents::GoodPurchaseMessage(const std::string& message) {
    if (GuiController* gui = GuiController::Instance())
        gui->ShowMessage(kGoodCaption, message, 3.0f, nullptr);
}

void PurchaseEvents::FailedPurchaseMessage(const std::string& message) {
    if (GuiController* gui = GuiController::Instance())
        gui->ShowMessage(kFailedCaption, message, 3.0f, nullptr);
}

void PurchaseEvents::AddCoins(std::int64_t count) {
    if (SlotPlayer* player = SlotPlayer::Instance()) player->AddCoins(count);
}

}  // namespace Norq
