#pragma once
// The mediation adapter of the second ad network: it serves personalised ads
// only with the player's GDPR consent.
namespace patrol {

class MediationConsent {
public:
    static void SetGdprConsent(bool consent);
};

} // namespace patrol
