/*
 * Turns a Google, Facebook or Apple credential into a user of the identity provider. The platform
 * paths meet in SignInFirebase, whose answer reaches HandleSignInWithUser; that sets fUser, calls
 * back and raises OnLoginUserChanged. What the platform said (isLogin_, loginPlatform_,
 * platformToken) is kept apart from fUser, so the two can differ. InitPlatformLogin must run
 * before Login, and Update must keep running, since it drives the Apple service and performs the
 * queued writes.
 */
#include "game/online/ks_platform_login_prop.h"

#include "game/boot/game_root.h"
#include "game/boot/plugin_system.h"
#include "game/boot/service_config.h"
#include "services/crypto.h"
#include "services/device.h"
#include "services/first_answer.h"
#include "services/secret_store.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <array>

namespace qv {
namespace {

using OnUser = KsPlatformLoginProp::OnUser;
using MaybeToken = std::optional<std::string>;

// The order must match LoginPlatformType: nameOf indexes by the enum value and
// ResolveAutoLoginPlatform casts the index back, so "Apple" at 3 is Apple. The names are also
// stored in the settings, and a changed name would no longer be recognised there.
constexpr std::array<std::string_view, 4> platformNames{"None", "Google", "Facebook", "Apple"};
constexpr std::string_view nonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
constexpr int nonceLength = 32;
constexpr size_t randomBatchBytes = 16;

std::string nameOf(LoginPlatformType platform) {
    return std::string(platformNames.at(static_cast<size_t>(platform)));
}

// Anything but Apple maps to the Google key, so callers pass only Google or Apple.
const char* tokenKeyOf(LoginPlatformType platform) {
    return platform == LoginPlatformType::Apple ? KsPlatformLoginProp::AppleTokenKey
                                                : KsPlatformLoginProp::GoogleTokenKey;
}

// Ends an attempt that never reached the identity provider. fUser stays as it was and no change
// event is raised, unlike a refusal in HandleSignInWithUser.
void giveUp(const OnUser& callback) {
    if (callback) callback(std::nullopt);
    KsPlatformLoginProp::state = LoginState::None;
}

} // namespace

void KsPlatformLoginProp::InitPlatformLogin() {
    apple_ = services().appleSignIn.get();
    if (apple_) appleRevoked_ = apple_->credentialsRevoked.subscribe([this] { dropAppleCredential(); });
    configuration = {
        .webClientId = ServiceConfig::Instance()->webClientId, .requestEmail = true, .requestIdToken = true};
    auth = services().identity.get();
    // The user of the last session counts as signed in from here on, before a silent sign-in has
    // answered.
    fUser = auth->currentUser();

    const LoginPlatformType platform = ResolveAutoLoginPlatform();
    // Set before the request goes out: an answer that came at once would otherwise have its
    // settled mark overwritten.
    autoLoginSettled_ = platform == LoginPlatformType::None;
    // Runs on success and on failure alike, because both giveUp and HandleSignInWithUser call the
    // callback.
    const OnUser settle = [](const auto&) { MarkAutoLoginSettled(); };
    switch (platform) {
    case LoginPlatformType::Google:
        return services().googleSignIn->signInSilently(configuration, withGoogleToken(settle));
    case LoginPlatformType::Facebook: return logInWithFacebook(settle);
    case LoginPlatformType::Apple: return checkAppleCredential();
    case LoginPlatformType::None: return;
    }
}

// A stored name decides, and one that is not in platformNames gives None. With nothing stored,
// only Android tries Google.
LoginPlatformType KsPlatformLoginProp::ResolveAutoLoginPlatform() {
    if (const auto stored = services().settings->find(LoginPlatformKey)) {
        logInfo("LoginPlatformKey : {}", *stored);
        const auto named = std::ranges::find(platformNames, *stored);
        return named == platformNames.end() ? LoginPlatformType::None
                                            : static_cast<LoginPlatformType>(named - platformNames.begin());
    }
    if (services().device->info().platform != Platform::Android) return LoginPlatformType::None;
    logInfo("LoginPlatformKey : none -> Android SignInSilently retry");
    return LoginPlatformType::Google;
}

void KsPlatformLoginProp::Login(LoginPlatformType type, OnUser callback) {
    state = LoginState::Login;
    // Without an identity service the type is replaced by None, which leads to giveUp and so also
    // resets the state set above.
    switch (auth ? type : LoginPlatformType::None) {
    case LoginPlatformType::Google:
        return services().googleSignIn->signIn(configuration, withGoogleToken(callback));
    case LoginPlatformType::Facebook: return logInWithFacebook(callback);
    case LoginPlatformType::Apple: return logInWithApple(callback);
    case LoginPlatformType::None: break;
    }
    giveUp(callback);
}

// Shared by the silent and the interactive sign-in. The credential is kept as soon as the platform
// has given a token, without waiting for the identity provider's answer.
OnToken KsPlatformLoginProp::withGoogleToken(OnUser callback) {
    return firstAnswer<MaybeToken>([this, callback](MaybeToken idToken) {
        if (!idToken) return giveUp(callback);
        SignInFirebase({.provider = AccountProvider::Google, .idToken = *idToken}, callback);
        keepCredential(LoginPlatformType::Google, *idToken);
    });
}

void KsPlatformLoginProp::logInWithFacebook(OnUser callback) {
    // The Facebook plugin has to be initialised first; until then the attempt ends at once with no
    // user.
    if (!GameRoot::Instance().pluginSystem().IsInitFacebook) return giveUp(callback);
    const auto onToken = [this, callback](MaybeToken accessToken) {
        if (!accessToken) return giveUp(callback);
        SignInFirebase({.provider = AccountProvider::Facebook, .accessToken = *accessToken}, callback);
        state = LoginState::None;
    };
    services().facebookLogin->logIn({"public_profile", "email"}, firstAnswer<MaybeToken>(onToken));
}

void KsPlatformLoginProp::logInWithApple(OnUser callback) {
    using Answer = std::optional<AppleSignIn::AppleIdCredential>;
    if (!apple_) return giveUp(callback);
    // Apple receives only the hash, while the identity provider receives the raw nonce and can
    // match it against the hash inside the token. Both must come from this one string, so the
    // callback captures it.
    const std::string rawNonce = GenerateRandomString(nonceLength);
    const auto onCredential = [this, callback, rawNonce](Answer granted) {
        if (!granted) return giveUp(callback);
        SignInFirebase({AccountProvider::Apple, granted->identityToken, rawNonce, granted->authorizationCode},
                       callback);
        // checkAppleCredential needs this id at the next launch to ask whether the credential
        // still stands.
        actions_.emplace_back(
            [user = granted->user] { services().settings->setString(AppleUserIdKey, user); });
        keepCredential(LoginPlatformType::Apple, granted->identityToken);
    };
    apple_->logIn({.fullName = true, .email = true, .hashedNonce = GenerateSHA256NonceFromRawNonce(rawNonce)},
                  firstAnswer<Answer>(onCredential));
}

// Apple has no silent sign-in: the restored user stands for as long as the credential does.
void KsPlatformLoginProp::checkAppleCredential() {
    using State = AppleSignIn::CredentialState;
    const auto user = services().settings->find(AppleUserIdKey);
    // With no Apple service or no stored id there is nothing to ask, and the boot must not be left
    // waiting.
    if (!apple_ || !user) return MarkAutoLoginSettled();
    const auto onState = [this](std::optional<State> answer) {
        // Revoked and NotFound sign the user out, Authorized restores the platform state. No
        // answer, or another state, changes nothing, so a failed check does not cost the player
        // the session. The boot is marked as settled in each case.
        if (answer == State::Revoked || answer == State::NotFound) dropAppleCredential();
        if (answer == State::Authorized) {
            isLogin_ = true;
            loginPlatform_ = LoginPlatformType::Apple;
        }
        MarkAutoLoginSettled();
    };
    apple_->credentialState(*user, firstAnswer<std::optional<State>>(onState));
}

// The sign-out comes first: once the id is gone, no later launch would check this user again.
void KsPlatformLoginProp::dropAppleCredential() {
    // The provider is compared so that a lost Apple credential does not sign out a user who came
    // through another platform.
    if (const auto user = auth->currentUser(); user && user->provider == AccountProvider::Apple) Logout();
    services().settings->remove(AppleUserIdKey);
}

// The fields change at once, while the stored copies wait for Update. GetToken can fall back on
// platformToken in between.
void KsPlatformLoginProp::keepCredential(LoginPlatformType platform, std::string token) {
    isLogin_ = true;
    loginPlatform_ = platform;
    platformToken = token;
    actions_.emplace_back([platform, token] {
        services().secrets->store(tokenKeyOf(platform), token);
        services().settings->setString(LoginPlatformKey, nameOf(platform));
    });
}

void KsPlatformLoginProp::SignInFirebase(const Credential& credential, OnUser callback) {
    using Answer = std::optional<IdentityUser>;
    auth->signIn(credential, firstAnswer<Answer>([callback](Answer user) {
                     HandleSignInWithUser(std::move(user), callback);
                 }));
}

void KsPlatformLoginProp::HandleSignInWithUser(std::optional<IdentityUser> user, const OnUser& callback) {
    logInfo("handlesgin with");
    // A failed sign-in arrives here as an empty user and clears the one before it. The assignment
    // precedes the callback and the event, so listeners that read fUser see the new state; the
    // event comes last, when state is None again.
    fUser = std::move(user);
    if (callback) callback(fUser);
    state = LoginState::None;
    OnLoginUserChanged.raise(UserID());
}

void KsPlatformLoginProp::Logout() {
    // May be called before InitPlatformLogin, when there is no identity service yet. Listeners are
    // still told, with an empty id.
    if (auth) auth->signOut();
    fUser.reset();
    isLogin_ = false;
    loginPlatform_ = LoginPlatformType::None;
    state = LoginState::None;
    OnLoginUserChanged.raise("");
}

void KsPlatformLoginProp::Update() {
    if (apple_) apple_->update();
    while (!actions_.empty()) {
        // Taken off the queue before it runs, so an action that throws is not repeated and one
        // that queues another leaves the deque intact. Actions added meanwhile run in this same
        // loop.
        const Callback action = std::move(actions_.front());
        actions_.pop_front();
        action();
    }
}

void KsPlatformLoginProp::GetToken(std::function<void(std::string)> onToken) const {
    if (!isLogin_) {
        logInfo("is not login");
        return onToken("");
    }
    logInfo("login platform : {}", nameOf(loginPlatform_));
    const bool isApple = loginPlatform_ == LoginPlatformType::Apple;
    // Only Google and Apple tokens are stored, so a Facebook login answers with an empty string.
    if (!isApple && loginPlatform_ != LoginPlatformType::Google) return onToken("");
    // The stored token wins. The in-memory one, copied at the time of the call, serves when the
    // store has none, such as before Update has written it.
    services().secrets->load(tokenKeyOf(loginPlatform_),
                             [onToken, isApple, inMemory = platformToken](MaybeToken stored) {
                                 if (!stored) logInfo("{} token is null", isApple ? "apple" : "google");
                                 onToken(stored.value_or(inMemory));
                             });
}

std::string KsPlatformLoginProp::GenerateRandomString(int length) {
    if (length <= 0) fail("Expected nonce to have positive length");
    std::string nonce;
    // The alphabet has 64 characters and bytes of 64 or more are dropped, so each character is
    // equally likely: byte 10 gives 'A', byte 200 gives nothing. About 4 bytes of a 16-byte batch
    // pass, so 32 characters take some 8 batches.
    while (std::ssize(nonce) < length)
        for (const unsigned char byte : secureRandomBytes(randomBatchBytes))
            if (byte < nonceAlphabet.size() && std::ssize(nonce) < length) nonce += nonceAlphabet[byte];
    return nonce;
}

std::string KsPlatformLoginProp::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
    return sha256Hex(rawNonce);
}

} // namespace qv
