/*
 * Drives the ad load scheduler with a hand-operated ad, so each test decides when a load is
 * answered. Requests for one type share a ticket, a load starts only once frames run, and the ad's
 * events finish the ticket.
 */
#include "game/ads/ad_load_scheduler.h"

#include "support/engine_test.h"

namespace qv {
namespace {

// Only counts loads; an answer comes when a test raises an event or sets `ready`.
struct ManualAd : RewardedAd {
    void load() override { ++loads; }
    bool isLoaded() const override { return ready; }
    void show(Callback) override {}

    int loads = 0;
    bool ready = false;
};

class AdLoadSchedulerTest : public EngineTest {
protected:
    ManualAd ad;
    AdLoadScheduler scheduler{Scene::root().addChild("Host").add<Component>(), ad};
};

TEST_F(AdLoadSchedulerTest, CallersShareOneLoadAndItsFirstAnswer) {
    const auto ticket = scheduler.Schedule(AdType::Rewarded);
    EXPECT_EQ(ad.loads, 0);
    frames(100);
    EXPECT_EQ(scheduler.Schedule(AdType::Rewarded), ticket);
    EXPECT_EQ(scheduler.ScheduleNow(AdType::Rewarded), ticket);
    ad.failedToLoad.raise(7);
    ad.loaded.raise({});
    frames(2);
    EXPECT_EQ(ad.loads, 1);
    EXPECT_EQ(ticket->result.value().ErrorCode, 7);

    // With an ad ready, a new request succeeds at once and starts no second load.
    ad.ready = true;
    EXPECT_TRUE(scheduler.Schedule(AdType::Rewarded)->result.value().IsSuccess);
    frames(2);
    EXPECT_EQ(ad.loads, 1);
}

TEST_F(AdLoadSchedulerTest, AnUrgentRequestOvertakesTheQueueAndAnErrorDoesNotStopIt) {
    scheduler.Schedule(AdType::Rewarded);
    const auto first = scheduler.Schedule(AdType{1}), second = scheduler.Schedule(AdType{2});
    EXPECT_EQ(scheduler.ScheduleNow(AdType{2}), second);
    frames(2);
    EXPECT_FALSE(second->finished());
    ad.loaded.raise({});
    frames();
    EXPECT_EQ(first->error, "Unsupported ad type: 1");
    ASSERT_EQ(errors.size(), 2u);
    // The type 2 error comes first, though type 1 was queued earlier.
    EXPECT_TRUE(errors[0].ends_with("Unsupported ad type: 2"));
    errors.clear();
}

} // namespace
} // namespace qv
