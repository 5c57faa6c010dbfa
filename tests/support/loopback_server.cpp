/*
 * Serves canned HTTP replies from one background thread, one connection at a time. The test's
 * thread sets the reply and the delay and reads back what was received, all under one mutex. For
 * each request the server thread records what came in and copies the reply settings before it
 * answers.
 */
#include "support/loopback_server.h"

#include "base/log.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {
namespace {

// Without a length header the blank line ends the request. With one, the body must be there too:
// headers of 60 bytes and a length of 5 need 60 + 4 + 5 = 69 bytes.
bool isComplete(const std::string& request) {
    constexpr std::string_view lengthHeader = "Content-Length: ";
    const auto headEnd = request.find("\r\n\r\n");
    if (headEnd == request.npos) return false;
    const auto length = request.find(lengthHeader);
    return length == request.npos ||
           request.size() >= headEnd + 4 + std::stoul(request.substr(length + lengthHeader.size()));
}

} // namespace

// No port is given, so bind() takes a free one and getsockname() writes it back into the address.
// The thread starts last, once the listener is ready.
LoopbackServer::LoopbackServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener_, generic, size) || listen(listener_, 4) || getsockname(listener_, generic, &size))
        fail("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0; close(client)) serve(client);
    });
}

LoopbackServer::~LoopbackServer() {
    // Makes the blocked accept() fail, which ends the thread's loop. The descriptor is closed only
    // after the join, so the thread cannot use a number that has been given out again.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

void LoopbackServer::reply(int status, const std::string& header, const std::string& body) {
    const std::lock_guard lock(mutex_);
    reply_ = fmt::format("HTTP/1.1 {} Test\r\n{}\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                         status, header, body.size(), body);
}

void LoopbackServer::delay(double seconds) {
    const std::lock_guard lock(mutex_);
    delaySeconds_ = seconds;
}

void LoopbackServer::hangUp() {
    const std::lock_guard lock(mutex_);
    // An empty reply tells serve() to close the connection without sending.
    reply_.clear();
}

std::string LoopbackServer::lastRequest() {
    const std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::string LoopbackServer::lastBody() {
    const std::string request = lastRequest();
    const auto headEnd = request.find("\r\n\r\n");
    return headEnd == request.npos ? "" : request.substr(headEnd + 4);
}

int LoopbackServer::requestCount() {
    const std::lock_guard lock(mutex_);
    return requestCount_;
}

void LoopbackServer::serve(int client) {
    std::string request;
    char buffer[1024];
    // Completeness is checked before each read, because the client keeps the connection open for
    // its answer and another read would block.
    for (ssize_t count; !isComplete(request) && (count = read(client, buffer, sizeof buffer)) > 0;)
        request.append(buffer, count);
    std::string reply;
    double delaySeconds = 0;
    {
        // The settings are copied so that the lock is not held during the delay. The request is
        // recorded before the answer goes out, so a client that has its reply also finds it
        // counted.
        const std::lock_guard lock(mutex_);
        lastRequest_ = request;
        ++requestCount_;
        reply = reply_;
        delaySeconds = delaySeconds_;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds));
    // A client that gave up during the delay must not end the test process with SIGPIPE.
    if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

} // namespace qv
