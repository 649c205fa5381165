/*
 * Turns the player's answer into started services, a stored consent and the shared flag
 * GameConstants::policyPanelOn, which the main menu reads before its back key acts. Start sends a
 * stored yes through acceptPolicy, so a returning player takes the same path as one who presses
 * the button.
 */
#include "screens/privacy/privacy_policy.h"

#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/settings.h"
#include "services/analytics.h"
#include "services/kelto_ad_handler.h"
#include "state/game_constants.h"

namespace patrol {

PrivacyPolicy::PrivacyPolicy() : privacyLink(Settings::Get().GetString("privacyLink")) {}

void PrivacyPolicy::Describe(TypeBuilder<PrivacyPolicy>& t)
{
    t.Base<Behaviour>()
        .Field<&PrivacyPolicy::privacyPanel>("privacyPanel")
        .Field<&PrivacyPolicy::privacyLink>("privacyLink")
        .Op<&PrivacyPolicy::acceptPolicy>("acceptPolicy")
        .Op<&PrivacyPolicy::declinePolicy>("declinePolicy")
        .Op<&PrivacyPolicy::togglePrivacyPanel>("togglePrivacyPanel")
        .Op<&PrivacyPolicy::visitWebsite>("visitWebsite")
        .Op<&PrivacyPolicy::banner>("banner");
}

void PrivacyPolicy::Start()
{
    // Without a stored answer the panel stays as the scene shows it.
    if (Prefs::GetInt(GameConstants::privacy, 0) != 1) return;
    GameConstants::policyPanelOn = true;
    // Stores and saves the 1 again, which leaves the stored answer as it was.
    acceptPolicy();
    privacyPanel->SetActive(false);
}

void PrivacyPolicy::acceptPolicy()
{
    privacyPanel->SetActive(false);
    GameConstants::policyPanelOn = true;
    KeltoAdHandler::initializeSDK(true);
    Analytics::initialize(true);
    Prefs::SetInt(GameConstants::privacy, 1);
    Prefs::Save();
}

// Leaves policyPanelOn untouched: false before the answer is still false after it, which keeps the
// back key off.
void PrivacyPolicy::declinePolicy()
{
    privacyPanel->SetActive(false);
    KeltoAdHandler::initializeSDK(false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val)
{
    privacyPanel->SetActive(val);
    // The flag is the reverse of the panel's state: showing it (true) stores false, hiding it
    // stores true.
    GameConstants::policyPanelOn = !val;
}

void PrivacyPolicy::visitWebsite()
{
    Application::OpenURL(privacyLink);
}

void PrivacyPolicy::banner()
{
    KeltoAdHandler::showBanner();
}

} // namespace patrol
