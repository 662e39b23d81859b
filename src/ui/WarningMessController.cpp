/*
 * Turns each button click into a stored MessageAnswer followed by closing the window, and sets up
 * the texts and buttons beforehand.
 */
#include "ui/WarningMessController.h"

#include "platform/GameObject.h"

namespace Norq {

// The answer is stored before CloseWindow, so code run by the closing already sees it.
void WarningMessController::Answered(MessageAnswer answer) {
    Answer = answer;
    CloseWindow(playClose);
}

void WarningMessController::Yes_Click() {
    Answered(MessageAnswer::Yes);
}

void WarningMessController::Cancel_Click() {
    Answered(MessageAnswer::Cancel);
}

void WarningMessController::No_Click() {
    Answered(MessageAnswer::No);
}

void WarningMessController::SetMessage(const std::string& captionText, const std::string& messageText,
                                       bool yesButtonActive, bool cancelButtonActive, bool noButtonActive) {
    SetCaption(captionText);
    SetMessageText(messageText);
    // An unassigned button is skipped, and hiding acts on the button's whole object.
    if (UIButton* b = yesButton.get()) b->gameObject()->SetActive(yesButtonActive);
    if (UIButton* b = cancelButton.get()) b->gameObject()->SetActive(cancelButtonActive);
    if (UIButton* b = noButton.get()) b->gameObject()->SetActive(noButtonActive);
}

}  // namespace Norq
