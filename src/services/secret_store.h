#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

// The platform's keychain. No call blocks; callbacks run on a later frame, on the main thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    virtual void load(const std::string& key, std::function<void(std::optional<std::string>)> onLoaded) = 0;
    // `onStored` learns whether the secret will outlive this run.
    virtual void store(const std::string& key, const std::string& secret,
                       std::function<void(bool durable)> onStored = {}) = 0;
    virtual void erase(const std::string& key) = 0;
};

} // namespace qv
