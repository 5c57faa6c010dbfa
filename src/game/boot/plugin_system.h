#pragma once

#include <memory>

namespace qv {

class KsAnalyticsProp;
class KsFirebaseDataProp;
class KsPlatformLoginProp;

// Owns the wrappers of the online services.
class PluginSystem {
public:
    static inline bool IsInitAppsflyer = false;
    // The social SDK has finished starting, so its sign-in may be offered.
    bool IsInitFacebook = false;

    PluginSystem();
    ~PluginSystem();

    KsAnalyticsProp& AnalyticsProp() const { return *analytics_; }
    KsPlatformLoginProp& LoginProp() const { return *login_; }
    KsFirebaseDataProp& DataProp() const { return *data_; }

    // Only the first call does anything.
    void Init();
    void Update();

private:
    std::unique_ptr<KsAnalyticsProp> analytics_;
    std::unique_ptr<KsPlatformLoginProp> login_;
    std::unique_ptr<KsFirebaseDataProp> data_;
    bool initialized_ = false;
};

} // namespace qv
