/*
 * Sends HTTP requests through one curl multi handle driven from the main queue, so transfers
 * advance without a thread of their own here. A request passes the fault answer and the network
 * check, then becomes a Transfer that owns its easy handle and buffers. While transfers run,
 * poll() keeps posting itself; a finished one is replaced by a new Transfer for a redirect or
 * turned into a callback on the queue. The map of running transfers decides whether polling goes
 * on, so handles enter and leave it together with the multi handle.
 */
#include "services/local/curl_http.h"

#include "base/math.h"
#include "services/main_queue.h"
#include "services/service_faults.h"

#include <curl/curl.h>

namespace qv {
namespace {

// 8,388,608 bytes. A body of exactly this size still passes; one byte more aborts the transfer.
constexpr std::size_t maxBodyBytes = 8 << 20;
constexpr long maxRedirects = 5;

// The release function is part of the type, so a Handle stores nothing but the pointer.
template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

template <class T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

// Empty when the address does not parse.
std::string partOf(const std::string& url, CURLUPart part) {
    const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
    char* value = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) ||
        curl_url_get(parsed.get(), part, &value, CURLU_DEFAULT_PORT))
        return {};
    // curl allocated the text. The returned string is built before the owner frees it.
    const Handle<char, curl_free> owner(value);
    return value;
}

bool isLoopback(const std::string& url) {
    const std::string name = partOf(url, CURLUPART_HOST);
    return name == "127.0.0.1" || name == "[::1]" || name == "localhost";
}

// The scheme, host and port: a redirect is followed only where all three stay as the address named them.
bool sameOrigin(const std::string& url, const std::string& other) {
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        const std::string mine = partOf(url, part);
        // Two addresses that do not parse would both give empty parts and seem equal.
        if (mine.empty() || mine != partOf(other, part)) return false;
    }
    return true;
}

class Transfer {
public:
    // A timeout that comes to zero is raised to 1 ms, because curl takes 0 as no limit. Every
    // redirect builds a new Transfer, so each hop gets the full timeout again. Redirects are not
    // left to curl: redirected() decides on them.
    Transfer(const HttpRequest& request, bool loopback, Http::OnResponse onResponse, int redirects = 0)
        : request_(request), loopback_(loopback), redirects_(redirects), onResponse_(std::move(onResponse)) {
        // Appending returns the head of the list. The old pointer is released first, or reset()
        // would free the very list that was just extended.
        for (const auto& [name, value] : request.headers)
            headers_.reset(curl_slist_append(headers_.release(), (name + ": " + value).c_str()));

        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_TIMEOUT_MS, std::max(1L, saturate<long>(request.timeoutSeconds * 1000)));
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up waits for a name look-up that hangs.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_HTTPHEADER, headers_.get());
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, &response_.body);
        if (loopback) set(CURLOPT_PROXY, "");
        // The size goes before the copy: curl uses it to know how much to copy, and would
        // otherwise stop at the first zero byte.
        if (request.body) {
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
            set(CURLOPT_COPYPOSTFIELDS, request.body->data());
        }
    }

    CURL* handle() const { return easy_.get(); }

    // The same request again at the address a redirect names, when that stays on the origin the request
    // named. Otherwise the redirect is the answer: the client talks to no other host.
    std::unique_ptr<Transfer> redirected(CURLcode result) {
        long status = 0;
        char* target = nullptr;
        // The first request has count 0, so five redirects are followed. The request with count 5
        // hands over its own response, even if that is another redirect.
        if (result != CURLE_OK || redirects_ >= maxRedirects ||
            curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            curl_easy_getinfo(handle(), CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target ||
            !sameOrigin(request_.url, target))
            return nullptr;
        // Without a body the constructor sets no POST options, so the next request is a GET. The
        // headers go along unchanged.
        HttpRequest next = request_;
        next.url = target;
        // As browsers do: only these two keep the method and the body.
        if (status != 307 && status != 308) next.body.reset();
        // This moves the callback out, so finish() must not be called on this Transfer afterwards.
        return std::make_unique<Transfer>(next, loopback_, std::move(onResponse_), redirects_ + 1);
    }

    // Gives back a callback that owns both the response and the receiver, so the Transfer can be
    // destroyed before it runs. On failure the whole response is replaced, which drops a partly
    // received body.
    Callback finish(CURLcode result) {
        if (result == CURLE_OK)
            readStatusAndHeaders();
        else
            response_ = {.error = curl_easy_strerror(result)};
        return [callback = std::move(onResponse_), response = std::move(response_)] { callback(response); };
    }

private:
    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(handle(), option, value);
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* target) {
        auto& body = *static_cast<std::string*>(target);
        // Returning fewer bytes than were offered makes curl end the transfer with a write error.
        if (body.size() + count > maxBodyBytes) return 0;
        body.append(bytes, count);
        return count;
    }

    void readStatusAndHeaders() {
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        for (curl_header* header = nullptr;
             (header = curl_easy_nextheader(handle(), CURLH_HEADER, -1, header));) {
            std::string name = header->name;
            // Names are stored in lower case, so "Content-Type" is found as "content-type". When a
            // name repeats, the last value stays.
            for (char& letter : name)
                if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
            response_.headers[name] = header->value;
        }
    }

    HttpRequest request_;
    bool loopback_;
    int redirects_;
    Http::OnResponse onResponse_;
    // curl holds the address of the body inside, so a Transfer must stay where it was built; it is
    // passed around by unique_ptr.
    HttpResponse response_;
    Handle<curl_slist, curl_slist_free_all> headers_;
    // Declared after the header list so that it is destroyed first: curl uses the list without
    // copying it.
    Handle<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
};

class CurlHttp : public Http {
public:
    CurlHttp(MainQueue& queue, ServiceFaults& faults, bool network)
        : queue_(queue), faults_(faults), network_(network) {}

    ~CurlHttp() override {
        // Easy handles have to leave the multi handle before they are cleaned up. The receivers of
        // these transfers are not called.
        for (const auto& [handle, transfer] : running_) curl_multi_remove_handle(multi_.get(), handle);
    }

    void send(HttpRequest request, OnResponse onResponse) override {
        faults_.answer("http.send", [=, this](Outcome outcome) {
            const bool loopback = isLoopback(request.url);
            if (outcome == Outcome::Succeeded && (network_ || loopback))
                start(std::make_unique<Transfer>(request, loopback, onResponse));
            else
                onResponse({.error = "no connection"});
        });
    }

private:
    void start(std::unique_ptr<Transfer> transfer) {
        add(std::move(transfer));
        // With one transfer running, polling has to be started. Later ones are picked up by the
        // poll already posted.
        if (running_.size() == 1) poll();
    }

    // Does not poll by itself, because poll() also calls it for redirects in the middle of its
    // loop. A handle that curl refuses is answered with an error through the queue.
    void add(std::unique_ptr<Transfer> transfer) {
        if (!multi_) multi_.reset(curl_multi_init());
        CURL* handle = transfer->handle();
        if (curl_multi_add_handle(multi_.get(), handle) != CURLM_OK)
            return queue_.post(transfer->finish(CURLE_FAILED_INIT));
        running_.emplace(handle, std::move(transfer));
    }

    void poll() {
        int count = 0;
        curl_multi_perform(multi_.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is no longer valid once its handle is removed, so the result is copied
            // first.
            const CURLcode result = message->data.result;
            // The extracted node keeps the Transfer alive until the end of this round, after its
            // handle has left the multi handle.
            const auto done = running_.extract(message->easy_handle);
            curl_multi_remove_handle(multi_.get(), done.key());
            if (auto next = done.mapped()->redirected(result))
                add(std::move(next));
            else
                queue_.post(done.mapped()->finish(result));
        }
        // A redirect added above counts as running too, so the chain of polls goes on for it.
        if (!running_.empty()) queue_.post([this] { poll(); });
    }

    MainQueue& queue_;
    ServiceFaults& faults_;
    bool network_;
    Handle<CURLM, curl_multi_cleanup> multi_;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

} // namespace

std::shared_ptr<Http> makeCurlHttp(MainQueue& queue, ServiceFaults& faults, bool network) {
    return std::make_shared<CurlHttp>(queue, faults, network);
}

} // namespace qv
