/*
 * Checks the shared parts of the local services: the main queue, injected faults, settings and
 * secrets, the data folder and HTTP. Queued work, injected answers and HTTP responses come while
 * pump runs, so the tests start something, pump and then look. A restart over the same folder
 * shows what was kept on disk.
 */
#include "services/data_folder.h"
#include "services/http.h"
#include "services/main_queue.h"
#include "services/secret_store.h"
#include "services/service_faults.h"
#include "services/stored_settings.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LocalServicesTest : public testing::Test {
protected:
    // The new services are built before the assignment destroys the old ones, so nothing can rely
    // on being saved at shutdown.
    void restart() { local = makeLocalServices({.dataDir = folder.path()}); }

    // Loops until an answer comes, so each request has to answer, even a refused one. It must not
    // answer inside send.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        local->http->send(std::move(request), [&](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer);
        while (!answer) local->pump(0);
        return *answer;
    }

    ScratchFolder folder;
    std::unique_ptr<Services> local = makeLocalServices({.dataDir = folder.path()});
};

TEST_F(LocalServicesTest, WhatATaskPostsWaitsForTheNextFrame) {
    std::string order;
    // Posted first but due after 1 second. The first pump reaches 0.5 and runs only "a"; "b" was
    // posted during that frame, so it waits. At 1.0 both are due, and "b" runs before "late".
    local->queue->post([&] { order += "late"; }, 1);
    local->queue->post([&] {
        order += "a";
        local->queue->post([&] { order += "b"; });
    });
    local->pump(0.5);
    EXPECT_EQ(order, "a");
    local->pump(0.5);
    EXPECT_EQ(order, "ablate");
}

TEST_F(LocalServicesTest, FaultsAreActedOutInOrder) {
    // Each call takes one fault in order, and the fifth finds none left. The stalled call 2 gives
    // no answer at all, the doubled call 3 gives two.
    for (Fault fault : {Fault::Fail, Fault::Cancel, Fault::Stall, Fault::AnswerTwice})
        local->faults->next("call", fault);
    std::vector<std::pair<int, Outcome>> answers;
    for (int call = 0; call < 5; ++call)
        local->faults->answer("call", [&, call](Outcome outcome) { answers.emplace_back(call, outcome); });
    EXPECT_TRUE(answers.empty());

    local->pump(0);
    using enum Outcome;
    EXPECT_THAT(answers, ElementsAre(std::pair(0, Failed), std::pair(1, Cancelled), std::pair(3, Succeeded),
                                     std::pair(3, Succeeded), std::pair(4, Succeeded)));
}

TEST_F(LocalServicesTest, SettingsSurviveARestartAndSecretsNeverReachTheFolder) {
    local->settings->setInt("count", 7);
    local->settings->setString("gone", "x");
    local->settings->remove("gone");
    local->secrets->store("token", "hunter2");
    std::optional<std::string> secret;
    const auto loadSecret = [&] {
        local->secrets->load("token", [&](auto loaded) { secret = loaded; });
        local->pump(0);
    };
    loadSecret();
    EXPECT_EQ(secret, "hunter2");

    restart();
    EXPECT_EQ(local->settings->getInt("count"), 7);
    EXPECT_FALSE(local->settings->has("gone"));
    loadSecret();
    EXPECT_EQ(secret, std::nullopt);
}

TEST_F(LocalServicesTest, DamagedSettingsAreSetAsideAndNoEarlierCopyIsOverwritten) {
    const int errorsBefore = loggedErrorCount();
    // Nested this deep, a parser that recurses could run out of stack.
    const std::string deep = R"({"count": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string& damaged : {std::string("{\"count\": "), std::string("[1,"), deep}) {
        local->files->write("settings.json", damaged);
        restart();
        local->settings->setInt("count", 1);
    }
    EXPECT_EQ(loggedErrorCount(), errorsBefore + 3);
    EXPECT_EQ(local->files->read("settings.json.damaged"), "{\"count\": ");
    EXPECT_EQ(local->files->read("settings.json.damaged2"), "[1,");
    EXPECT_EQ(local->files->read("settings.json.damaged3"), deep);
}

TEST_F(LocalServicesTest, NamesCannotLeaveTheDataFolder) {
    // The third name goes down one folder before it climbs out of the data folder, and the empty
    // one names no file.
    for (const char* name : {"../x", "/etc/passwd", "a/../../x", ""}) {
        EXPECT_THROW(local->files->read(name), Error) << name;
        EXPECT_THROW(local->files->append(name, "x"), Error) << name;
    }
    local->files->append("logs/a", "1");
    local->files->append("logs/a", "2");
    EXPECT_EQ(local->files->read("logs/a"), "12");
}

TEST_F(LocalServicesTest, HttpPostsToLoopbackAndNowhereElseWhileTheNetworkIsOff) {
    LoopbackServer server;
    server.reply(201, "X-Answer: Yes", "made");
    // A request with a body is sent as POST. The response's header names are looked up in lower
    // case, though the server wrote a capital.
    const HttpResponse response = fetch({.url = server.url(), .body = "{}", .headers = {{"X-Ask", "1"}}});
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.headers.at("x-answer"), "Yes");
    EXPECT_EQ(response.body, "made");
    EXPECT_THAT(server.lastRequest(),
                AllOf(testing::StartsWith("POST"), HasSubstr("X-Ask: 1"), testing::EndsWith("{}")));

    for (const char* url : {"https://host.invalid/", "http://127.0.0.1@host.invalid/"})
        EXPECT_EQ(fetch({url}).error, "no connection") << url;
    EXPECT_FALSE(fetch({"file://localhost/etc/passwd"}).error.empty());
}

TEST_F(LocalServicesTest, HttpFollowsARedirectOnlyWhereTheAddressNamed) {
    LoopbackServer asked, elsewhere;
    // What follows the last colon is the port and perhaps a path, which is why the case with a
    // user's name cuts it at '/'.
    const std::string port = asked.url().substr(asked.url().rfind(':') + 1);
    const std::string otherPort = elsewhere.url().substr(elsewhere.url().rfind(':') + 1);
    elsewhere.reply(200, "X-Elsewhere: yes", "taken");
    // Another port, another name for the same machine, another scheme, the asked address as a user's name.
    for (const std::string& target :
         {elsewhere.url(), "http://localhost:" + otherPort, "https://127.0.0.1:" + port,
          "ftp://127.0.0.1:" + port,
          "http://127.0.0.1:" + port.substr(0, port.find('/')) + "@127.0.0.1:" + otherPort}) {
        asked.reply(302, "Location: " + target);
        const int before = asked.requestCount();
        const HttpResponse response = fetch({asked.url()});
        EXPECT_EQ(response.status, 302) << target;
        EXPECT_EQ(asked.requestCount(), before + 1) << target;
    }
    EXPECT_EQ(elsewhere.requestCount(), 0);

    // On the same host a redirect is followed, a few times at most; a 302 asks again without the body.
    asked.reply(302, "Location: /again");
    // The server answers each request with the same redirect, so only the limit ends it: the first
    // request and five redirects make 6.
    int before = asked.requestCount();
    EXPECT_EQ(fetch({.url = asked.url(), .body = "{}"}).status, 302);
    EXPECT_EQ(asked.requestCount(), before + 6);
    EXPECT_THAT(asked.lastRequest(), testing::StartsWith("GET /again"));
    // Unlike the 302, a 307 keeps the method and the body.
    asked.reply(307, "Location: /kept");
    before = asked.requestCount();
    fetch({.url = asked.url(), .body = "{}"});
    EXPECT_EQ(asked.requestCount(), before + 6);
    EXPECT_THAT(asked.lastRequest(), AllOf(testing::StartsWith("POST /kept"), testing::EndsWith("{}")));
}

} // namespace
} // namespace qv
