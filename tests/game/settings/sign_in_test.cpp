/*
 * Covers signing in, silent renewal at launch and signing out, with local services whose calls can
 * be told to fail or to answer twice. The login state sits in static members of the login class,
 * which the tests read directly, while the player helper checks which buttons the screen offers.
 * The platform is chosen before the first launch of a test, since it decides which buttons appear.
 * Renewal is tested by signing in during an earlier launch, so that the next one starts from
 * stored data.
 */
#include "game/boot/game_root.h"
#include "game/boot/plugin_system.h"
#include "game/online/ks_platform_login_prop.h"
#include "services/data_folder.h"
#include "services/local/local_sign_in.h"
#include "services/stored_settings.h"
#include "support/options_test.h"

#include <filesystem>

namespace qv {
namespace {

using Login = KsPlatformLoginProp;

class SignIn : public OptionsTest {
protected:
    static Login& login() { return GameRoot::Instance().pluginSystem().LoginProp(); }
    // The cast is to a reference, so another implementation behind the service would throw
    // std::bad_cast here rather than give a null to check.
    static LocalAppleSignIn& apple() { return dynamic_cast<LocalAppleSignIn&>(*services().appleSignIn); }

    // Signing out has to clear three records of the user together: the static fUser, the identity
    // service's current user and the stored AppleUserId. Automatic login must also have settled,
    // so nothing is left waiting for it.
    void expectSignedOutOfApple() {
        EXPECT_FALSE(Login::fUser);
        EXPECT_FALSE(services().identity->currentUser());
        EXPECT_FALSE(services().settings->has("AppleUserId"));
        EXPECT_TRUE(Login::AutoLoginSettled());
    }
};

TEST_F(SignIn, ACancelledOrFailedAttemptIsReportedAndCanBeRepeated) {
    options.device.platform = Platform::Android;
    boot();
    openOptions();
    EXPECT_FALSE(player().canReach("AppleLogin") || player().canReach("CloudSave"));
    // Both ways out of the account sheet count as a failed login. The three seconds give the
    // message time to go, so the next round does not find the old one.
    for (const char* cancel : {"tap Choice2", "back"}) {
        play("tap GoogleLogin");
        play(cancel);
        play("expect Login failed.\n wait 3");
    }
    // An account is chosen in both rounds, so the failure comes from the named call: first from
    // Google, then from the identity service that follows it.
    for (const char* call : {"google.signIn", "identity.signIn"}) {
        faults().next(call, Fault::Fail);
        play("tap GoogleLogin\n tap Choice0\n expect Login failed.\n wait 3");
    }
    // The Apple button is not offered on Android, so its handler is called directly. It must still
    // report the failure and leave the state at None, ready for the next attempt.
    SettingSystem::AppleLogin_Click();
    play("expect Login failed.\n wait 3");
    EXPECT_FALSE(Login::fUser);
    EXPECT_EQ(Login::state, LoginState::None);

    std::vector<std::string> heard;
    const Subscription listener =
        Login::OnLoginUserChanged.subscribe([&](const std::string& id) { heard.push_back(id); });
    faults().next("google.signIn", Fault::AnswerTwice);
    faults().next("identity.signIn", Fault::AnswerTwice);
    play("tap GoogleLogin\n tap Choice1");
    // Both services answer twice, yet a single entry was heard, so the second answers did not sign
    // the user in again.
    EXPECT_EQ(heard, std::vector<std::string>{"Google:Biscuit"});
    EXPECT_TRUE(player().canReach("CloudSave"));
    EXPECT_FALSE(player().canReach("GoogleLogin"));
}

TEST_F(SignIn, IsRenewedSilentlyAndItsTokenReachesNoFile) {
    options.device.platform = Platform::Android;
    runEarlierLaunch([&] { signIn("Choice1"); });
    boot();
    EXPECT_EQ(Login::UserID(), "Google:Biscuit");
    EXPECT_TRUE(Login::AutoLoginSettled());

    std::string token;
    login().GetToken([&](std::string stored) { token = stored; });
    // The token arrives through a callback, so it may still be empty when GetToken returns. Going
    // on with an empty one would make the scan meaningless, because find matches an empty string
    // at position 0 of any text.
    ASSERT_TRUE(player().waitUntil([&] { return !token.empty(); }));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().lexically_relative(dataDir.path());
        EXPECT_EQ(services().files->read(name)->find(token), std::string::npos) << name;
    }
}

TEST_F(SignIn, ARefusedRenewalDropsTheRestoredUserQuietly) {
    options.device.platform = Platform::Android;
    runEarlierLaunch([&] { signIn(); });
    player();
    // Set before boot, because the renewal runs during the launch.
    faults().next("identity.signIn", Fault::Fail);
    boot();
    play("expect-no Login failed.");
    EXPECT_FALSE(Login::fUser);
    EXPECT_TRUE(Login::AutoLoginSettled());
    // The platform outlives the user: after the refusal nobody is signed in, but the stored choice
    // still reads Google.
    EXPECT_EQ(services().settings->find("LoginPlatform"), "Google");
}

TEST_F(SignIn, FailsWhileTheBackEndIsUnavailable) {
    player();
    // The fault holds for every check from here on, so it does not matter whether the launch or
    // the tap makes the first one.
    faults().always("backend.check", Fault::Fail);
    boot();
    openOptions();
    play("tap CloudSave\n expect Login failed.");
}

TEST_F(SignIn, AnAppleCredentialRevokedInPlaySignsTheUserOut) {
    options.device.platform = Platform::Ios;
    boot();
    signIn();
    ASSERT_EQ(Login::UserID(), "Apple:Mochi");
    apple().revoke();
    play("wait 0.1");
    expectSignedOutOfApple();
    EXPECT_TRUE(player().canReach("AppleLogin"));
}

TEST_F(SignIn, AnAppleCredentialRevokedBetweenRunsSignsTheRestoredUserOut) {
    options.device.platform = Platform::Ios;
    // Three launches take part: the first signs in, the second restores the user and has the
    // credential revoked at its very end, and the third finds that out while starting.
    runEarlierLaunch([&] { signIn(); });
    runEarlierLaunch([&] {
        ASSERT_TRUE(Login::fUser && login().IsLogin());
        // The run ends before it hears of this.
        apple().revoke();
    });
    boot();
    expectSignedOutOfApple();
}

TEST_F(SignIn, FacebookWaitsForItsLibrary) {
    boot();
    std::vector<bool> results;
    for (const bool started : {false, true}) {
        // With the flag false no account sheet opens and the callback gets false at once; with it
        // true Choice0 can be tapped and the callback gets true. Two results for two attempts show
        // that each was answered once.
        GameRoot::Instance().pluginSystem().IsInitFacebook = started;
        SettingSystem::LoginWith(
            LoginPlatformType::Facebook, [&](bool result) { results.push_back(result); }, true);
        EXPECT_EQ(player().tryTap("Choice0"), started);
    }
    EXPECT_EQ(results, (std::vector{false, true}));
    EXPECT_EQ(Login::UserID(), "Facebook:Mochi");
}

TEST(Nonce, IsRandomAndHashedWithSha256) {
    const std::string nonce = Login::GenerateRandomString(32);
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_NE(nonce, Login::GenerateRandomString(32));
    // A length of zero is refused with an Error rather than giving an empty nonce.
    EXPECT_THROW(Login::GenerateRandomString(0), Error);
    // "abc" is a published SHA-256 test input, and the digest is expected as 64 lowercase hex
    // digits.
    EXPECT_EQ(Login::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace qv
