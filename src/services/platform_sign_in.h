#pragma once

#include "base/event.h"

#include <optional>
#include <string>

// The platforms' own sign-in services. Every callback receives nothing after a failure or a cancellation.
namespace qv {

using OnToken = std::function<void(std::optional<std::string>)>;

class GoogleSignIn {
public:
    struct Options {
        std::string webClientId;
        bool requestEmail = false, requestIdToken = false, useGameSignIn = false;
    };

    virtual ~GoogleSignIn() = default;

    virtual void signIn(const Options& options, OnToken onIdToken) = 0;
    // With the account that was picked before, showing nothing.
    virtual void signInSilently(const Options& options, OnToken onIdToken) = 0;
};

class FacebookLogin {
public:
    virtual ~FacebookLogin() = default;

    virtual void logIn(const std::vector<std::string>& readPermissions, OnToken onAccessToken) = 0;
};

// Only on iOS. Its callbacks run inside update().
class AppleSignIn {
public:
    enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

    struct Request {
        bool fullName = false, email = false;
        std::string hashedNonce;
    };

    struct AppleIdCredential {
        std::string user, identityToken, authorizationCode;
    };

    using OnCredential = std::function<void(std::optional<AppleIdCredential>)>;
    using OnState = std::function<void(std::optional<CredentialState>)>;

    virtual ~AppleSignIn() = default;

    virtual void logIn(const Request& request, OnCredential onCredential) = 0;
    virtual void credentialState(const std::string& user, OnState onState) = 0;
    virtual void update() = 0;

    Event<> credentialsRevoked;
};

} // namespace qv
