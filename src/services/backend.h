#pragma once

#include <functional>

namespace qv {

// The client library behind sign-in, the document store, remote configuration and analytics.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void checkDependencies(std::function<void(bool available)> onChecked) = 0;
};

} // namespace qv
