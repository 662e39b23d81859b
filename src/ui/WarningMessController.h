#pragma once
#include <cstdint>
#include <string>

#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "ui/PopUpsController.h"

namespace Norq {

enum class MessageAnswer : std::int32_t { None = 0, Yes = 1, Cancel = 2, No = 3 };

// The message box: a caption, a message and up to three buttons. A click remembers the answer and
// closes the box; the window manager hands the answer on once the box has gone.
class WarningMessController : public PopUpsController {
public:
    Weak<UIText> caption;
    Weak<UIText> message;
    Weak<UIButton> yesButton;
    Weak<UIButton> noButton;
    Weak<UIButton> cancelButton;
    MessageAnswer Answer = MessageAnswer::None;

    std::string Caption() const { return caption ? caption->text : std::string(); }
    void SetCaption(const std::string& value) {
        if (caption) caption->SetText(value);
    }
    std::string Message() const { return message ? message->text : std::string(); }
    void SetMessageText(const std::string& value) {
        if (message) message->SetText(value);
    }

    void Yes_Click();
    void Cancel_Click();
    void No_Click();
    // Fills the texts and shows exactly the buttons asked for.
    void SetMessage(const std::string& captionText, const std::string& messageText, bool yesButtonActive,
                    bool cancelButtonActive, bool noButtonActive);

private:
    void Answered(MessageAnswer answer);
};

}  // namespace Norq
