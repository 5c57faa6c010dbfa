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

struct CardTexts {
    const char *title, *about, *countdown, *earned, *skip, *close;
};

CardTexts textsFor(const std::string& language) {
    if (language == "ko")
        return {"로컬 광고",      "광고 대신 표시되는 화면입니다.",
                "보상까지 {0}초", "보상 획득!",
                "보상 없이 닫기", "닫기"};
    if (language == "ja")
        return {"ローカル広告",     "広告の代わりに表示される画面です。",
                "報酬まで{0}秒",    "報酬を獲得！",
                "報酬なしで閉じる", "閉じる"};
    return {"Local ad",
            "This card stands in for an ad.",
            "Reward in {0} s",
            "Reward earned!",
            "Skip without reward",
            "Close"};
}

class LocalRewardedAd final : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    explicit LocalRewardedAd(const Services& others)
        : queue_(*others.queue), faults_(*others.faults), sheets_(*others.sheets), device_(*others.device) {}
    ~LocalRewardedAd() override { sheets_.close(card_); }

    void load() override {
        const auto finish = whileAlive([this](Outcome outcome) {
            ready_ = outcome == Outcome::Succeeded && device_.networkReachable();
            ready_ ? loaded.raise(nominalInfo) : failedToLoad.raise(noFillCode);
        });
        faults_.answer("ads.load", finish, loadSeconds);
    }

    bool isLoaded() const override { return ready_; }

    void show(Callback onEarned) override {
        if (!std::exchange(ready_, false)) fail("no ad is loaded");
        faults_.answer("ads.show", whileAlive([this, onEarned](Outcome outcome) {
                           if (outcome == Outcome::Failed) return failedToShow.raise();
                           if (outcome == Outcome::Cancelled) return closed.raise();
                           if (card_) return;
                           card_ = sheets_.show(cardAt(localAdSeconds));
                           countDown(card_, localAdSeconds, onEarned);
                           paid.raise(nominalInfo);
                       }));
    }

private:
    template <class Action>
    struct WhileAlive {
        std::weak_ptr<LocalRewardedAd> ad;
        Action action;

        void operator()(auto... arguments) const {
            if (const auto held = ad.lock()) action(arguments...);
        }
    };

    template <class Action>
    WhileAlive<Action> whileAlive(Action action) {
        return {weak_from_this(), std::move(action)};
    }

    Sheet cardAt(int secondsLeft) {
        const CardTexts texts = textsFor(device_.info().language);
        return {
            .title = texts.title,
            .lines = {texts.about, secondsLeft > 0 ? formatText(texts.countdown, secondsLeft) : texts.earned},
            .buttons = {secondsLeft > 0 ? texts.skip : texts.close},
            .onButton = whileAlive([this](int) { close(); }),
            .backButton = 0,
            .pausesApp = true};
    }

    void countDown(Sheets::Id card, int secondsLeft, const Callback& onEarned) {
        if (card != card_) return;
        sheets_.update(card, cardAt(secondsLeft));
        if (secondsLeft > 0)
            return queue_.post(whileAlive([=, this] { countDown(card, secondsLeft - 1, onEarned); }), 1);
        faults_.answer("ads.reward", whileAlive([onEarned](Outcome outcome) {
                           if (outcome == Outcome::Succeeded) onEarned();
                       }));
    }

    // The game resumes first and hears of the close afterwards, so it knows what the pause was for.
    void close() {
        sheets_.close(std::exchange(card_, 0));
        queue_.post(whileAlive([this] { closed.raise(); }));
    }

    MainQueue& queue_;
    ServiceFaults& faults_;
    Sheets& sheets_;
    const Device& device_;
    bool ready_ = false;
    Sheets::Id card_ = 0;
};

class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(const Services& others) : others_(others) {}

    // It collects nothing, so there is no location where it has to ask.
    void initialize(const AdNetworkConfig&,
                    std::function<void(const std::string&)> onConsentCompleted) override {
        others_.faults->answer("ads.initialize", [onConsentCompleted](Outcome outcome) {
            onConsentCompleted(outcome == Outcome::Succeeded ? "NotRequired" : "Unknown");
        });
    }

    std::shared_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_shared<LocalRewardedAd>(others_);
    }

private:
    const Services& others_;
};

} // namespace

std::shared_ptr<AdNetwork> makeLocalAdNetwork(const Services& others) {
    return std::make_shared<LocalAdNetwork>(others);
}

} // namespace qv
