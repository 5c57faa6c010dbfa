#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

enum class AccountProvider { Google, Facebook, Apple };

struct IdentityUser {
    std::string UserId;
    AccountProvider provider = AccountProvider::Google;
};

// What a platform's sign-in proves. Never log or store one in the clear.
struct Credential {
    AccountProvider provider = AccountProvider::Google;
    std::string idToken, rawNonce, accessToken;
};

// Turns a platform's credential into the user that the other online services know.
class Identity {
public:
    // Receives nothing after a failure or a cancellation.
    using OnUser = std::function<void(std::optional<IdentityUser>)>;

    virtual ~Identity() = default;

    // A user stays signed in from one run to the next.
    virtual std::optional<IdentityUser> currentUser() const = 0;
    virtual void signIn(const Credential& credential, OnUser onUser) = 0;
    virtual void signOut() = 0;
};

} // namespace qv
