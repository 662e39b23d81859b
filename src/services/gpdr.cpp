/*
 * Both answers go through Choose, which stores the choice, passes it to the ad service and then
 * moves on through onChosen or the lobby.
 */
#include "services/gpdr.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"

namespace Norq {

namespace {
constexpr int kLobbyScene = 1;
}

// Tests that the key exists, not its value: a refusal is stored as 0 and still counts as an
// answer.
bool gpdr::Answered() {
    return SettingsStore::HasKey(ConsentKey);
}

void gpdr::Start() {
    if (UIButton* b = consentButton.get()) Listen(b->onClick, [this] { OnConsent(); });
    if (UIButton* b = declineButton.get()) Listen(b->onClick, [this] { OnDecline(); });
    if (UIButton* b = privacyPolicy.get()) Listen(b->onClick, [this] { OpenPrivacyPolicy(); });
}

void gpdr::OnConsent() {
    Choose(true);
}

void gpdr::OnDecline() {
    Choose(false);
}

void gpdr::Choose(bool consent) {
    // A second tap while the screen goes must not answer again (or load twice).
    if (chosen_) return;
    chosen_ = true;
    {
        // The two keys are opposites, 1 and 0 or 0 and 1, so they are written as one batch, which
        // closes before Save.
        SettingsBatch both;
        SettingsStore::SetInt(ConsentKey, consent ? 1 : 0);
        SettingsStore::SetInt(DoNotSellKey, consent ? 0 : 1);
    }
    SettingsStore::Save();
    AdService::Current().SetConsent(consent);
    Log::Info(consent ? "Consent given" : "Consent declined");
    if (onChosen)
        onChosen();
    else
        Engine::Current().LoadScene(kLobbyScene);
}

void gpdr::OpenPrivacyPolicy() {
    if (openUrl)
        openUrl(privacyPolicyUrl);
    else
        Log::Info("Privacy policy: " + privacyPolicyUrl);
}

}  // namespace Norq
