#pragma once

#include "services/identity.h"
#include "services/platform_sign_in.h"

#include <deque>

namespace qv {

enum class LoginPlatformType { None, Google, Facebook, Apple };
enum class LoginState { None, Login };

// Signs the player in to the identity provider with a credential from Google, Facebook or Apple.
class KsPlatformLoginProp {
public:
    using LoginPlatformType = qv::LoginPlatformType;
    using OnUser = Identity::OnUser;

    static constexpr char AppleUserIdKey[] = "AppleUserId";
    static constexpr char LoginPlatformKey[] = "LoginPlatform";
    static constexpr char GoogleTokenKey[] = "GoogleTokenKey";
    static constexpr char AppleTokenKey[] = "AppleTokenKey";

    // This alone decides whether the player counts as signed in.
    static inline std::optional<IdentityUser> fUser;
    static inline LoginState state = LoginState::None;
    // The new user's id; empty after a failed identity sign-in or a sign-out.
    static inline Event<const std::string&> OnLoginUserChanged;

    static std::string UserID() { return fUser ? fUser->UserId : ""; }
    // False while the boot's silent sign-in is under way.
    static bool AutoLoginSettled() { return autoLoginSettled_; }
    static void MarkAutoLoginSettled() { autoLoginSettled_ = true; }

    // A platform has vouched for the player, whatever the identity provider made of it.
    bool IsLogin() const { return isLogin_; }
    LoginPlatformType LoginPlatform() const { return loginPlatform_; }

    // Restores the last run's user and signs in again without asking. Until it has run, Login fails.
    void InitPlatformLogin();
    void Login(LoginPlatformType type, OnUser callback);
    void Logout();
    void Update();
    // The last platform token, or an empty one.
    void GetToken(std::function<void(std::string)> onToken) const;

    static std::string GenerateRandomString(int length);
    static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

private:
    static LoginPlatformType ResolveAutoLoginPlatform();
    OnToken withGoogleToken(OnUser callback);
    void logInWithFacebook(OnUser callback);
    void logInWithApple(OnUser callback);
    void checkAppleCredential();
    void dropAppleCredential();
    void keepCredential(LoginPlatformType platform, std::string token);
    void SignInFirebase(const Credential& credential, OnUser callback);
    static void HandleSignInWithUser(std::optional<IdentityUser> user, const OnUser& callback);

    static inline bool autoLoginSettled_ = true;

    bool isLogin_ = false;
    LoginPlatformType loginPlatform_ = LoginPlatformType::None;
    AppleSignIn* apple_ = nullptr;
    Subscription appleRevoked_;
    Identity* auth = nullptr;
    GoogleSignIn::Options configuration;
    std::string platformToken;
    // Stored values are written from Update, never inside a service's callback.
    std::deque<Callback> actions_;
};

} // namespace qv
