#pragma once

#include "services/device.h"

#include <map>

namespace qv {

struct LocalOptions;

// A desktop has no motor and no notification service, so this keeps what it was asked for.
class LocalDevice : public Device {
public:
    struct Vibration {
        std::int64_t milliseconds = 0;
        std::optional<int> amplitude;
    };

    explicit LocalDevice(const LocalOptions& options);

    const DeviceInfo& info() const override { return info_; }
    bool networkReachable() const override { return reachable; }
    int thermalStatus() const override { return 0; }
    float batteryTemperature() const override;

    void vibrate(std::int64_t milliseconds, std::optional<int> amplitude) override;
    void openUrl(const std::string& url) override;

    void createNotificationChannel() override {}
    void scheduleNotification(const Notification& notification) override;
    void cancelNotifications(const std::vector<int>& ids) override;

    // The local providers need no connection, so this is true until a test clears it.
    bool reachable = true;
    int vibrationCount = 0;
    Vibration lastVibration;
    std::string lastUrl;
    std::map<int, Notification> notifications;

private:
    DeviceInfo info_;
    bool opensLinks_;
};

} // namespace qv
