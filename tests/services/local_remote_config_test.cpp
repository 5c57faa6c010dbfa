/*
 * Checks remote config as three layers: defaults, fetched values and active values. publish writes
 * the file a fetch reads, fetch takes it into a cache, and activate makes the fetched values the
 * ones that are read. The tests move now to age the cache, restart to read it back from disk, and
 * break the file or the network to see that the active values stay.
 */
#include "services/data_folder.h"
#include "services/device.h"
#include "services/local/local_device.h"
#include "services/local/local_remote_config.h"
#include "services/remote_config.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LocalRemoteConfigTest : public testing::Test {
protected:
    // The old sink is kept so the destructor can put it back before the members go. local is
    // already built when this body runs, so what the first start logs does not reach errors.
    LocalRemoteConfigTest() {
        previousSink_ = setLogSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~LocalRemoteConfigTest() override { setLogSink(previousSink_); }

    void restart() { local = start(); }
    // The clock reads now on each call, so a test can move time without a restart.
    std::unique_ptr<Services> start() {
        return makeLocalServices({.dataDir = folder.path(), .utcNow = [this] { return now; }});
    }
    RemoteConfig& config() { return *local->remoteConfig; }
    void publish(std::string_view json) { local->files->write(publishedRemoteConfigFile, json); }

    // Answers must come on a later frame, not inside the call. If none arrives within ten frames
    // the result is Cancelled, which none of the tests expects.
    Outcome answerOf(const std::function<void(std::function<void(Outcome)>)>& call) {
        std::optional<Outcome> answer;
        call([&](Outcome outcome) { answer = outcome; });
        EXPECT_FALSE(answer) << "answered inside the call";
        for (int frame = 0; frame < 10 && !answer; ++frame) local->pump(0.1);
        return answer.value_or(Outcome::Cancelled);
    }
    Outcome fetch(double expirySeconds) {
        return answerOf([&](auto done) { config().fetch(expirySeconds, done); });
    }
    Outcome activate() {
        return answerOf([&](auto done) { config().activate(done); });
    }

    // This and now come before local, whose initializer uses both.
    ScratchFolder folder;
    DateTime now = DateTime::of(2026, 3, 1, 12);
    std::unique_ptr<Services> local = start();
    std::vector<std::string> errors;

private:
    LogSink previousSink_;
};

TEST_F(LocalRemoteConfigTest, DefaultsFetchedAndActiveValuesAreSeparateLayers) {
    answerOf([&](auto done) { config().setDefaults({{"a", std::string("1")}, {"on", true}}, done); });
    EXPECT_EQ(config().lastFetchStatus(), FetchStatus::NoFetchYet);
    EXPECT_EQ(config().valueText("on"), "true");
    EXPECT_TRUE(config().valueFlag("on"));

    EXPECT_EQ(fetch(3600), Outcome::Succeeded);
    EXPECT_EQ(config().valueText("a"), "1") << "nothing is published by default";

    // A number and an object are read as text too. The object is written out without spaces and
    // with its keys sorted, so data comes before tableName.
    publish(R"({"a": "2", "n": 5, "on": false, "table_x": {"tableName": "T", "data": []}})");
    EXPECT_EQ(fetch(0), Outcome::Succeeded);
    EXPECT_EQ(config().valueText("a"), "1") << "fetched, not yet active";
    EXPECT_EQ(activate(), Outcome::Succeeded);
    EXPECT_THAT(config().keys(), ElementsAre("a", "n", "on", "table_x"));
    EXPECT_EQ(config().valueText("a"), "2");
    EXPECT_EQ(config().valueText("n"), "5");
    EXPECT_FALSE(config().valueFlag("on"));
    EXPECT_EQ(config().valueText("table_x"), R"({"data":[],"tableName":"T"})");
    EXPECT_EQ(config().valueText("missing"), "");
}

TEST_F(LocalRemoteConfigTest, AFetchWithinTheExpiryServesTheCacheAndTheActiveValuesOutliveARestart) {
    publish(R"({"a": "first"})");
    fetch(3 * 3600);
    activate();
    publish(R"({"a": "second"})");

    now = now.addSeconds(3 * 3600 - 60);
    restart();
    EXPECT_EQ(config().valueText("a"), "first");
    fetch(3 * 3600);
    activate();
    EXPECT_EQ(config().valueText("a"), "first") << "younger than three hours";

    // The first fetch is now 3 hours and 1 minute old. The fetch in between was served from the
    // cache and did not make it any younger.
    now = now.addSeconds(120);
    fetch(3 * 3600);
    activate();
    EXPECT_EQ(config().valueText("a"), "second");
}

TEST_F(LocalRemoteConfigTest, AFreshCacheNeedsNoNetworkAndADamagedOneIsNotTakenForFresh) {
    publish(R"({"a": "cached"})");
    fetch(3 * 3600);
    static_cast<LocalDevice&>(*local->device).reachable = false;
    EXPECT_EQ(fetch(3 * 3600), Outcome::Succeeded);
    EXPECT_EQ(config().lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(fetch(0), Outcome::Failed) << "an expired cache needs the network";

    // The time is fresh but "fetched" is no object. If the time alone counted, the next fetch
    // would be served from this cache and "published" would not arrive.
    local->files->write("remote_config_cache.json",
                        fmt::format(R"({{"fetchedAt": {}, "fetched": 5, "active": {{}}}})", now.ticks));
    publish(R"({"a": "published"})");
    restart();
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("the cache could not be read")));
    fetch(3 * 3600);
    activate();
    EXPECT_EQ(config().valueText("a"), "published");
}

TEST_F(LocalRemoteConfigTest, OnlyAFetchThatCrossesTheNetworkWaitsForTheRoundTrip) {
    // Small frames of 0.01 measure the wait: 30 of them are 0.3 seconds for the round trip, while
    // a cached answer needs just one frame. The cap of 100 turns a lost answer into a failure
    // instead of an endless loop.
    const auto pumpsUntilAnswered = [&](double expirySeconds) {
        std::optional<Outcome> answer;
        config().fetch(expirySeconds, [&](Outcome outcome) { answer = outcome; });
        int pumps = 0;
        for (; !answer && pumps < 100; ++pumps) local->pump(0.01);
        EXPECT_EQ(answer, Outcome::Succeeded);
        return pumps;
    };
    EXPECT_GE(pumpsUntilAnswered(3 * 3600), 30) << "no cache yet";
    EXPECT_EQ(pumpsUntilAnswered(3 * 3600), 1) << "served from the cache";
    EXPECT_GE(pumpsUntilAnswered(0), 30) << "the cache is too old for this call";
}

TEST_F(LocalRemoteConfigTest, AFailedFetchKeepsWhatWasActive) {
    publish(R"({"a": "kept"})");
    fetch(0);
    activate();

    const std::pair<std::string, const char*> badFiles[] = {
        {R"({"a": "1", "a": "2"})", "the key 'a' appears twice"},
        {R"({"a": "1",)", "parse error"},
        {R"(["a"])", "one object"},
        {R"({"a": null})", "the value of 'a'"},
        {R"({"a": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}", "deeper than 64 levels"},
        // A file may hold it, but not the cache that keeps it twice.
        {R"({"a": ")" + std::string(15 << 20, 'x') + R"("})", "more than the 16777216 a file may hold"},
    };
    for (const auto& [file, problem] : badFiles) {
        // Some of the files are huge, so a failure message shows the first 40 characters.
        const std::string_view start = std::string_view(file).substr(0, 40);
        publish(file);
        EXPECT_EQ(fetch(0), Outcome::Failed) << start;
        EXPECT_EQ(config().lastFetchStatus(), FetchStatus::Failure);
        activate();
        EXPECT_EQ(config().valueText("a"), "kept") << start;
        EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr(problem))) << start;
    }
    restart();
    EXPECT_EQ(config().valueText("a"), "kept");
    EXPECT_THAT(errors, testing::IsEmpty());

    publish(R"({"a": "new"})");
    local->faults->next("remoteConfig.fetch", Fault::Fail);
    EXPECT_EQ(fetch(0), Outcome::Failed);
    static_cast<LocalDevice&>(*local->device).reachable = false;
    EXPECT_EQ(fetch(0), Outcome::Failed);
    activate();
    EXPECT_EQ(config().valueText("a"), "kept");

    // Brackets in a text are not nesting.
    static_cast<LocalDevice&>(*local->device).reachable = true;
    // In the published text this is an escaped quote followed by 100 open brackets. A depth check
    // that took the quote for the end of the text would count the brackets and refuse the file as
    // deeper than 64 levels.
    const std::string brackets = "\\\"" + std::string(100, '[');
    publish(R"({"a": ")" + brackets + R"("})");
    fetch(0);
    activate();
    EXPECT_EQ(config().valueText("a"), "\"" + std::string(100, '['));
}

} // namespace
} // namespace qv
