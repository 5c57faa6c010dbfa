/*
 * Plays the sign-in services and the identity provider with local accounts. A platform sign-in
 * picks an account and replies with a token; the game passes that token in a Credential to
 * LocalIdentity, which turns it back into the account and remembers it as the current user.
 * Google, Facebook, Apple and the identity each remember their own account, and all replace it
 * through grant. Apple's replies wait in a list until update() is called, while the others reply
 * straight from grant.
 */
#include "services/local/local_sign_in.h"

#include "services/crypto.h"
#include "services/device.h"
#include "services/service_faults.h"
#include "services/services.h"

namespace qv {
namespace {

using MaybeAccount = std::optional<LocalAccount>;

// Answers a call with the account, and remembers it, unless the call fails.
void grant(Services& services, const std::string& call, MaybeAccount account, RememberedAccount& memory,
           std::function<void(MaybeAccount)> reply) {
    // services and memory are captured by reference and must still exist when the answer comes.
    services.faults->answer(call, [=, &services, &memory](Outcome outcome) {
        // The network is checked when the answer comes, so a connection lost after the call still
        // fails it.
        const bool reached = outcome == Outcome::Succeeded && services.device->networkReachable();
        // The tests stop at the first that fails, so memory.set runs just for a reached call with
        // an account. A failed call therefore leaves the account remembered before in place, and
        // an account that set does not accept is answered as none.
        reply(reached && account && memory.set(account) ? account : std::nullopt);
    });
}

// Adapts a token callback to grant. The token is issued at reply time, and no account becomes no
// token.
auto withToken(OnToken onToken) {
    return [onToken](MaybeAccount account) {
        onToken(account ? std::optional(account->issueToken()) : std::nullopt);
    };
}

class LocalIdentity final : public Identity {
public:
    explicit LocalIdentity(Services& services) : services_(services), current_(services, "current") {}

    std::optional<IdentityUser> currentUser() const override { return userOf(current_.get()); }

    // A credential that proves nothing still goes through grant, so it is answered in the same way
    // as a failed call and the current user stays signed in.
    void signIn(const Credential& credential, OnUser onUser) override {
        grant(services_, "identity.signIn", provenBy(credential), current_,
              [onUser](MaybeAccount account) { onUser(userOf(account)); });
    }

    // Clears the current user alone. The Google, Facebook and Apple objects keep the accounts they
    // remember, so a silent Google sign-in can still succeed afterwards.
    void signOut() override { current_.set(std::nullopt); }

private:
    static std::optional<IdentityUser> userOf(const MaybeAccount& account) {
        return account ? std::optional(account->user()) : std::nullopt;
    }

    // Facebook's proof is the access token, the others' the id token. Apple's token was issued
    // with the hashed nonce of the request, so the raw nonce is hashed here to be compared in the
    // same form.
    static MaybeAccount provenBy(const Credential& credential) {
        const AccountProvider provider = credential.provider;
        const MaybeAccount account = LocalAccount::ofToken(
            provider == AccountProvider::Facebook ? credential.accessToken : credential.idToken,
            provider == AccountProvider::Apple ? sha256Hex(credential.rawNonce) : "");
        // The account must belong to the provider the credential names: a Google token in a
        // Facebook credential signs nobody in.
        return account && account->provider == provider ? account : std::nullopt;
    }

    Services& services_;
    RememberedAccount current_;
};

class LocalGoogleSignIn final : public GoogleSignIn {
public:
    explicit LocalGoogleSignIn(Services& services) : services_(services), picked_(services, "google") {}

    void signIn(const Options&, OnToken onIdToken) override {
        pickAccount(services_, AccountProvider::Google, [this, onIdToken](MaybeAccount account) {
            grant(services_, "google.signIn", account, picked_, withToken(onIdToken));
        });
    }

    // Offers no choice of account: with none remembered from an earlier signIn, the reply is no
    // token.
    void signInSilently(const Options&, OnToken onIdToken) override {
        grant(services_, "google.signInSilently", picked_.get(), picked_, withToken(onIdToken));
    }

private:
    Services& services_;
    RememberedAccount picked_;
};

class LocalFacebookLogin final : public FacebookLogin {
public:
    explicit LocalFacebookLogin(Services& services) : services_(services), picked_(services, "facebook") {}

    void logIn(const std::vector<std::string>&, OnToken onAccessToken) override {
        const auto finish = [this, onAccessToken](MaybeAccount account) {
            grant(services_, "facebook.logIn", account, picked_, withToken(onAccessToken));
        };
        // An account remembered from an earlier login is used again without asking; the player
        // picks just when there is none.
        const MaybeAccount known = picked_.get();
        known ? finish(known) : pickAccount(services_, AccountProvider::Facebook, finish);
    }

private:
    Services& services_;
    RememberedAccount picked_;
};

} // namespace

LocalAppleSignIn::LocalAppleSignIn(Services& services)
    : services_(services), authorized_(services, "apple") {}

void LocalAppleSignIn::logIn(const Request& request, OnCredential onCredential) {
    const auto reply = [this, request, onCredential](MaybeAccount account) {
        std::optional<AppleIdCredential> credential;
        if (account)
            credential = {account->id(), account->issueToken(request.hashedNonce),
                          toHex(secureRandomBytes(8))};
        // Queued rather than called, so the game gets its answer inside update(). The credential
        // is captured by value, as this function has returned by then.
        pending_.emplace_back([=] { onCredential(credential); });
    };
    pickAccount(services_, AccountProvider::Apple, [this, reply](MaybeAccount account) {
        grant(services_, "apple.logIn", account, authorized_, reply);
    });
}

void LocalAppleSignIn::credentialState(const std::string& user, OnState onState) {
    // An empty state means the question failed. Otherwise the remembered account gives Authorized,
    // another account that exists gives Revoked, and an unknown id gives NotFound.
    services_.faults->answer("apple.credentialState", [this, user, onState](Outcome outcome) {
        const MaybeAccount account = authorized_.get();
        std::optional<CredentialState> state;
        if (outcome == Outcome::Succeeded)
            state = account && account->id() == user ? CredentialState::Authorized
                    : LocalAccount::withId(user)     ? CredentialState::Revoked
                                                     : CredentialState::NotFound;
        pending_.emplace_back([=] { onState(state); });
    });
}

// The list is emptied before the callbacks run, so one that calls logIn or revoke can add to
// pending_ without disturbing the loop; what it adds waits for the next update().
void LocalAppleSignIn::update() {
    for (const Callback& deliver : std::exchange(pending_, {})) deliver();
}

// The account is forgotten at once but the event waits for update(), so a credentialState answered
// in between already says Revoked for an account that still exists.
void LocalAppleSignIn::revoke() {
    authorized_.set(std::nullopt);
    pending_.emplace_back([this] { credentialsRevoked.raise(); });
}

// The device must be set first. On platforms other than iOS appleSignIn is left untouched, so in a
// new Services it stays null.
void addLocalSignIn(Services& services) {
    services.identity = std::make_shared<LocalIdentity>(services);
    services.googleSignIn = std::make_shared<LocalGoogleSignIn>(services);
    services.facebookLogin = std::make_shared<LocalFacebookLogin>(services);
    if (services.device->info().platform == Platform::Ios)
        services.appleSignIn = std::make_shared<LocalAppleSignIn>(services);
}

} // namespace qv
