#pragma once

#include "services/http.h"

#include <memory>

namespace qv {

class MainQueue;
class ServiceFaults;

// Starts libcurl at the first request and polls it each frame while one runs. Without `network`, every
// host but loopback fails at once. Its call is named "http.send".
std::shared_ptr<Http> makeCurlHttp(MainQueue& queue, ServiceFaults& faults, bool network);

} // namespace qv
