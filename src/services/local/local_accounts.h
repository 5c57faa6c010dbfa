#pragma once

#include "base/event.h"
#include "services/identity.h"

namespace qv {

struct Services;

// A stand-in account of one platform. Its id is its identity user's id too.
struct LocalAccount {
    AccountProvider provider = AccountProvider::Google;
    std::string name;

    bool operator==(const LocalAccount&) const = default;

    std::string id() const;
    static std::optional<LocalAccount> withId(std::string_view id);

    // Names the account and the nonce it was asked with. It protects nothing, so it is not signed.
    std::string issueToken(std::string_view hashedNonce = {}) const;
    static std::optional<LocalAccount> ofToken(std::string_view token, std::string_view hashedNonce);

    IdentityUser user() const { return {id(), provider}; }
};

// One account, kept in the data folder from run to run.
class RememberedAccount {
public:
    RememberedAccount(Services& services, std::string_view slot);

    std::optional<LocalAccount> get() const;
    // False when it cannot be stored.
    bool set(const std::optional<LocalAccount>& account);

private:
    Services& services_;
    std::string file_;
};

// Shows the platform's two accounts and a cancel button.
void pickAccount(Services& services, AccountProvider provider,
                 std::function<void(std::optional<LocalAccount>)> onPicked);

} // namespace qv
