#pragma once

#include <mutex>
#include <string>
#include <thread>

namespace qv {

// Answers every HTTP request on a loopback port with the reply that was set last.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // `header` is one line without its ending.
    void reply(int status, const std::string& header, const std::string& body = {});
    // Holds each reply back that long, in real time.
    void delay(double seconds);
    // Closes each connection without a word.
    void hangUp();
    std::string lastRequest();
    // What followed the headers.
    std::string lastBody();
    int requestCount();

private:
    void serve(int client);

    int listener_;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_, lastRequest_;
    double delaySeconds_ = 0;
    int requestCount_ = 0;
    std::thread thread_;
};

} // namespace qv
