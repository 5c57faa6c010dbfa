/*
 * Plays the part of an ad network with cards drawn by the sheet service. Loads and shows first ask
 * the fault service for an outcome, so failures and cancels can be played through. An ad then
 * raises the events its owner listens to: loaded or failed, paid, closed. Rewarded and full-screen
 * ads count down by posting one tick a second to the main queue, while a banner appears as part of
 * its load. Delayed steps are wrapped so that they do nothing once their ad is gone.
 */
#include "services/local/local_ads.h"

#include "base/format.h"
#include "base/log.h"
#include "services/ad_network.h"
#include "services/device.h"
#include "services/main_queue.h"
#include "services/service_faults.h"
#include "services/sheets.h"

namespace qv {
namespace {

constexpr double loadSeconds = 0.3;
constexpr int noFillCode = 3;
// Nobody pays for this card. The figure only lets the revenue reports be seen.
constexpr AdInfo nominalInfo{.ecpm = 10};

// textsFor() fills these by position, so a new text needs the same place here and in all three
// languages. The texts with {0} receive the seconds left.
struct CardTexts {
    const char *title, *about, *countdown, *earned, *skip, *close;
    const char *interAbout, *closesIn, *bannerTitle, *bannerAbout;
};

// Only the exact codes "ko" and "ja" match; every other value gets English.
CardTexts textsFor(const std::string& language) {
    if (language == "ko")
        return {"로컬 광고",
                "광고 대신 표시되는 화면입니다.",
                "보상까지 {0}초",
                "보상 획득!",
                "보상 없이 닫기",
                "닫기",
                "전면 광고 대신 표시되는 화면입니다.",
                "{0}초 후에 닫힙니다",
                "로컬 배너",
                "배너 광고 대신 표시됩니다"};
    if (language == "ja")
        return {"ローカル広告",
                "広告の代わりに表示される画面です。",
                "報酬まで{0}秒",
                "報酬を獲得！",
                "報酬なしで閉じる",
                "閉じる",
                "全画面広告の代わりに表示される画面です。",
                "{0}秒後に閉じます",
                "ローカルバナー",
                "バナー広告の代わりです"};
    return {"Local ad",
            "This card stands in for an ad.",
            "Reward in {0} s",
            "Reward earned!",
            "Skip without reward",
            "Close",
            "This card stands in for a full-screen ad.",
            "Closes in {0} s",
            "Local banner",
            "Stands in for a banner ad"};
}

// Runs the action only while the ad that made it is alive, so that an answer after a destroy is dropped.
template <class Ad, class Action>
struct WhileAlive {
    // A weak pointer, so a waiting action does not keep its ad alive.
    std::weak_ptr<Ad> ad;
    Action action;

    void operator()(auto... arguments) const {
        // The lock is held through the whole action, so a listener that drops the last owner
        // cannot destroy the ad halfway.
        if (const auto held = ad.lock()) action(arguments...);
    }
};

// Shared base of the three ads. whileAlive() works only once a shared_ptr owns the ad: in a
// constructor the weak pointer would still be empty and the action would never run.
template <class Ad>
class LocalAd : public std::enable_shared_from_this<Ad> {
protected:
    explicit LocalAd(const Services& others)
        : queue_(*others.queue), faults_(*others.faults), sheets_(*others.sheets), device_(*others.device) {}

    template <class Action>
    WhileAlive<Ad, Action> whileAlive(Action action) {
        return {this->weak_from_this(), std::move(action)};
    }

    // Asked anew for every card, so each tick uses the language the device reports at that time.
    CardTexts texts() const { return textsFor(device_.info().language); }

    MainQueue& queue_;
    ServiceFaults& faults_;
    Sheets& sheets_;
    const Device& device_;
};

class LocalRewardedAd final : public RewardedAd, public LocalAd<LocalRewardedAd> {
public:
    explicit LocalRewardedAd(const Services& others) : LocalAd(others) {}
    // Without this an open card would outlive its ad, and its button would do nothing because the
    // wrapped action is dropped.
    ~LocalRewardedAd() override { sheets_.close(card_); }

    void load() override {
        const auto finish = whileAlive([this](Outcome outcome) {
            // Set before the event is raised, so a listener may call show() straight from it. An
            // unreachable network fails the load even when the outcome is a success.
            ready_ = outcome == Outcome::Succeeded && device_.networkReachable();
            ready_ ? loaded.raise(nominalInfo) : failedToLoad.raise(noFillCode);
        });
        faults_.answer("ads.load", finish, loadSeconds);
    }

    bool isLoaded() const override { return ready_; }

    void show(Callback onEarned) override {
        // Taking the flag lets each load pay for one show. A failed or cancelled show uses it up
        // too.
        if (!std::exchange(ready_, false)) fail("no ad is loaded");
        faults_.answer("ads.show", whileAlive([this, onEarned](Outcome outcome) {
                           if (outcome == Outcome::Failed) return failedToShow.raise();
                           if (outcome == Outcome::Cancelled) return closed.raise();
                           // A card from an earlier show is still open, so this one leaves it
                           // alone.
                           if (card_) return;
                           card_ = sheets_.show(cardAt(localAdSeconds));
                           countDown(card_, localAdSeconds, onEarned);
                           paid.raise(nominalInfo);
                       }));
    }

private:
    // Skip, close and the back button are all button 0 and all lead to close(). Whether there is a
    // reward depends only on the countdown having reached zero.
    Sheet cardAt(int secondsLeft) {
        const CardTexts texts = this->texts();
        return {
            .title = texts.title,
            .lines = {texts.about, secondsLeft > 0 ? formatText(texts.countdown, secondsLeft) : texts.earned},
            .buttons = {secondsLeft > 0 ? texts.skip : texts.close},
            .onButton = whileAlive([this](int) { close(); }),
            .backButton = 0,
            .pausesApp = true};
    }

    void countDown(Sheets::Id card, int secondsLeft, const Callback& onEarned) {
        // Closing sets card_ to 0, and a later show gives it a new id. A tick left over from the
        // old card then stops here, without a reward.
        if (card != card_) return;
        sheets_.update(card, cardAt(secondsLeft));
        // From 2 seconds the card shows 2, then 1, then the earned text, and only that last step
        // asks for the reward. The card stays open until it is closed, and closing it after this
        // point does not take the reward back.
        if (secondsLeft > 0)
            return queue_.post(whileAlive([=, this] { countDown(card, secondsLeft - 1, onEarned); }), 1);
        faults_.answer("ads.reward", whileAlive([onEarned](Outcome outcome) {
                           if (outcome == Outcome::Succeeded) onEarned();
                       }));
    }

    // The game resumes first and hears of the close afterwards, so it knows what the pause was for.
    void close() {
        // card_ is cleared before the sheet closes, which ends the countdown and lets the next
        // show open a card.
        sheets_.close(std::exchange(card_, 0));
        queue_.post(whileAlive([this] { closed.raise(); }));
    }

    bool ready_ = false;
    Sheets::Id card_ = 0;
};

class LocalInterstitialAd final : public InterstitialAd, public LocalAd<LocalInterstitialAd> {
public:
    explicit LocalInterstitialAd(const Services& others) : LocalAd(others) {}
    ~LocalInterstitialAd() override { sheets_.close(card_); }

    void load() override {
        faults_.answer("ads.interstitial.load", whileAlive([this](Outcome outcome) {
                           // Success needs both a good outcome and a reachable network, as for the
                           // rewarded ad.
                           ready_ = outcome == Outcome::Succeeded && device_.networkReachable();
                           ready_ ? loaded.raise(nominalInfo) : failedToLoad.raise(noFillCode);
                       }),
                       loadSeconds);
    }

    bool isLoaded() const override { return ready_; }

    void show() override {
        // One load allows one show here as well.
        if (!std::exchange(ready_, false)) fail("no interstitial is loaded");
        faults_.answer("ads.interstitial.show", whileAlive([this](Outcome outcome) {
                           if (outcome == Outcome::Failed) return failedToShow.raise();
                           if (outcome == Outcome::Cancelled) return closed.raise();
                           if (card_) return;
                           card_ = sheets_.show(cardAt(localInterstitialSeconds));
                           countDown(card_, localInterstitialSeconds);
                           paid.raise(nominalInfo);
                       }));
    }

private:
    // Has no buttons, so the countdown is what closes it.
    Sheet cardAt(int secondsLeft) {
        const CardTexts texts = this->texts();
        return {.title = texts.title,
                .lines = {texts.interAbout, formatText(texts.closesIn, secondsLeft)},
                .pausesApp = true};
    }

    // Like a real one, it cannot be closed early.
    void countDown(Sheets::Id card, int secondsLeft) {
        // The tick belongs to a card that is no longer the current one.
        if (card != card_) return;
        if (secondsLeft > 0) {
            sheets_.update(card, cardAt(secondsLeft));
            return queue_.post(whileAlive([=, this] { countDown(card, secondsLeft - 1); }), 1);
        }
        // At zero the card closes without another update. The closed event is posted, so it comes
        // after the sheet has gone.
        sheets_.close(std::exchange(card_, 0));
        queue_.post(whileAlive([this] { closed.raise(); }));
    }

    bool ready_ = false;
    Sheets::Id card_ = 0;
};

// Has no separate show step: a successful load puts up the strip, which stays until the ad is
// destroyed.
class LocalBannerAd final : public BannerAd, public LocalAd<LocalBannerAd> {
public:
    explicit LocalBannerAd(const Services& others) : LocalAd(others) {}
    ~LocalBannerAd() override { sheets_.close(strip_); }

    void load() override {
        faults_.answer("ads.banner.load", whileAlive([this](Outcome outcome) {
                           // A failed load leaves a strip from an earlier load in place.
                           if (outcome != Outcome::Succeeded || !device_.networkReachable())
                               return failedToLoad.raise(noFillCode);
                           const CardTexts texts = this->texts();
                           // Later loads reuse the strip and still raise both events.
                           if (!strip_)
                               strip_ = sheets_.show({.title = texts.bannerTitle,
                                                      .lines = {texts.bannerAbout},
                                                      .banner = true});
                           loaded.raise(nominalInfo);
                           paid.raise(nominalInfo);
                       }),
                       loadSeconds);
    }

private:
    Sheets::Id strip_ = 0;
};

class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(const Services& others) : others_(others) {}

    // It collects nothing, so there is no location where it has to ask.
    void initialize(const AdNetworkConfig&,
                    std::function<void(const std::string&)> onConsentCompleted) override {
        // Captures only the callback, so the answer does not depend on this object. Both a failure
        // and a cancel report "Unknown".
        others_.faults->answer("ads.initialize", [onConsentCompleted](Outcome outcome) {
            onConsentCompleted(outcome == Outcome::Succeeded ? "NotRequired" : "Unknown");
        });
    }

    // The argument is ignored. Each call makes a separate ad with its own ready flag and card.
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_shared<LocalRewardedAd>(others_);
    }

    std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string&) override {
        return std::make_shared<LocalInterstitialAd>(others_);
    }

    std::shared_ptr<BannerAd> createBannerAd(const std::string&) override {
        return std::make_shared<LocalBannerAd>(others_);
    }

private:
    // A reference, so the services are looked up when an ad is created or consent is asked for.
    // They must be set by then and must outlive the network and its ads.
    const Services& others_;
};

} // namespace

std::shared_ptr<AdNetwork> makeLocalAdNetwork(const Services& others) {
    return std::make_shared<LocalAdNetwork>(others);
}

} // namespace qv
