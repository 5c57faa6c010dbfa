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
    std::string lastRequest();

private:
    void serve(int client);

    int listener_;
    int port_ = 0;
    std::mutex mutex_;
    std::string reply_, lastRequest_;
    std::thread thread_;
};

} // namespace qv
