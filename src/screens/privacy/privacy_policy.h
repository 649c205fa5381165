#pragma once
// The consent panel of the main menu. Until the player accepts the privacy
// policy neither the ads nor the analytics start. Accepting is remembered
// ("privacy" = 1, saved at once), so on every later start the panel stays
// hidden and both services start by themselves. Declining starts the ads
// without personalisation and is not remembered: the panel comes back on the
// next run, and the main menu's back key stays off for this one.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class GameObject;

class PrivacyPolicy final : public Behaviour {
public:
    PrivacyPolicy(); // privacyLink defaults to the "privacyLink" setting

    Ref<GameObject> privacyPanel; // the panel with its accept, decline and policy-link buttons
    std::string privacyLink;      // the full policy's page

    void Start() override;

    void acceptPolicy();
    void declinePolicy();
    // Shown (true): the back key waits for an answer; hidden: it works.
    void togglePrivacyPanel(bool val);
    void visitWebsite();
    void banner();

    static void Describe(TypeBuilder<PrivacyPolicy>& t);
};

} // namespace patrol
