#pragma once
// The consent panel of the main menu. Until the player accepts the privacy
// policy neither the ads nor the analytics start. Accepting is remembered
// ("privacy" = 1, saved at once), so on every later start the panel stays
// hidden and both services start by themselves. Declining starts the ads
// without personalisation and stops the analytics (nothing made until the
// next acceptance is ever delivered); a first decline is not remembered: the
// panel comes back on the next run, and the main menu's back key stays off
// for this one.
//
// The main menu's Privacy button reopens the panel, so an answer can be
// changed. A decline there withdraws a stored acceptance ("privacy" = 0,
// saved), so the next start neither accepts again nor starts the analytics,
// and it gives the back key back, as it was before the panel was reopened.
// The question is asked at most once a run: after an answer, a return to the
// main menu finds the panel closed.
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

    // The player answered the panel in this run (the run's start clears it).
    static inline bool answeredThisRun = false;

private:
    bool reopened_ = false; // shown again by togglePrivacyPanel(true), after an answer
};

} // namespace patrol
