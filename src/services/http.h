#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qv {

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10;
    // A request with a body is a POST, any other a GET.
    std::optional<std::string> body;
    std::map<std::string, std::string> headers;
};

struct HttpResponse {
    // 0 when no answer came; `error` then says why.
    int status = 0;
    std::string error;
    // Names are in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
};

class Http {
public:
    using OnResponse = std::function<void(const HttpResponse&)>;

    virtual ~Http() = default;

    // Never blocks. The callback runs on a later frame, on the main thread, on failure too.
    virtual void send(HttpRequest request, OnResponse onResponse) = 0;
};

} // namespace qv
