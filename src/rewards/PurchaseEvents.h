#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Template.h"

namespace Norq {

// The shop's result windows and the coin credit that product effects use.
class PurchaseEvents : public Component {
public:
    // Message window templates; without one the window manager's own message box is used.
    Template goodMessagePrefab;
    Template failedMessagePrefab;
    bool showGoodMessage = true;
    bool showFailedMessage = true;

    static constexpr const char* kGoodCaption = "Succesfull!!!";
    static constexpr const char* kFailedCaption = "Sorry.";

    // Joins the catalogue's purchase reports.
    void Start() override;

    void GoodPurchaseMessage(const std::string& prodId, const std::string& prodName);
    void FailedPurchaseMessage(const std::string& prodId, const std::string& prodName);
    // Timed notices of 3 seconds.
    void GoodPurchaseMessage(const std::string& message);
    void FailedPurchaseMessage(const std::string& message);
    // For product effects: credits the player, when there is one.
    void AddCoins(std::int64_t count);

private:
    void Message(const Template& prefab, const std::string& caption, const std::string& text);
};

}  // namespace Norq
