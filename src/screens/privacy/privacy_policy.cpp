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
        .Op<&PrivacyPolicy::banner>("banner")
        .State<&PrivacyPolicy::answeredThisRun>("answeredThisRun");
}

void PrivacyPolicy::Start()
{
    if (Prefs::GetInt(GameConstants::privacy, 0) != 1) {
        // Without a stored acceptance the panel stays as the scene shows it,
        // the first time in a run; once answered it is not asked again.
        if (answeredThisRun) privacyPanel->SetActive(false);
        return;
    }
    GameConstants::policyPanelOn = true;
    acceptPolicy();
    privacyPanel->SetActive(false);
}

void PrivacyPolicy::acceptPolicy()
{
    privacyPanel->SetActive(false);
    answeredThisRun = true;
    reopened_ = false;
    GameConstants::policyPanelOn = true;
    KeltoAdHandler::initializeSDK(true);
    Analytics::initialize(true);
    Prefs::SetInt(GameConstants::privacy, 1);
    Prefs::Save();
}

void PrivacyPolicy::declinePolicy()
{
    privacyPanel->SetActive(false);
    answeredThisRun = true;
    if (reopened_) {
        // A changed answer: stored, so that the next start does not accept
        // again, and the back key works as it did before the panel came back.
        reopened_ = false;
        GameConstants::policyPanelOn = true;
        Prefs::SetInt(GameConstants::privacy, 0);
        Prefs::Save();
    }
    KeltoAdHandler::initializeSDK(false);
    Analytics::optOut();
}

void PrivacyPolicy::togglePrivacyPanel(bool val)
{
    privacyPanel->SetActive(val);
    GameConstants::policyPanelOn = !val;
    reopened_ = val;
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
