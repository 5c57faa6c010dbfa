#pragma once

#include "services/local/local_accounts.h"
#include "services/platform_sign_in.h"

namespace qv {

// Faults: "apple.logIn", "apple.credentialState".
class LocalAppleSignIn final : public AppleSignIn {
public:
    explicit LocalAppleSignIn(Services& services);

    void logIn(const Request& request, OnCredential onCredential) override;
    void credentialState(const std::string& user, OnState onState) override;
    void update() override;

    // What the player does in the phone's settings to stop using the account with this game.
    void revoke();

private:
    Services& services_;
    RememberedAccount authorized_;
    std::vector<Callback> pending_;
};

// Sets the identity provider and the sign-in services of the device's platform.
// Faults: "identity.signIn", "google.signIn", "google.signInSilently", "facebook.logIn".
void addLocalSignIn(Services& services);

} // namespace qv
