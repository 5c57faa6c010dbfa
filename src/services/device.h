#pragma once

#include "base/date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class Platform { Other, Android, Ios };

struct DeviceInfo {
    Platform platform = Platform::Other;
    std::string appVersion;
    // "en", "ko", "pt-BR".
    std::string language;
    // Two letters, or empty when the device has no region.
    std::string country;
    std::string productName;
    std::string osVersion;
    int memoryMb = 0;
    // Android's; 0 elsewhere.
    int apiLevel = 0;
    // Of the screen; 0 when it does not say.
    float dpi = 0;
    // What the platform keeps for the installation, or empty where it keeps none.
    std::string deviceId;
    // When the package was first installed, as the platform's package manager says; 0 where it does not.
    DateTime firstInstallTime;
};

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    int delaySeconds = 0;
};

class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceInfo& info() const = 0;
    virtual bool networkReachable() const = 0;
    // 0 when cool, rising to 6 at shutdown.
    virtual int thermalStatus() const = 0;
    // Degrees Celsius; 0 without a battery.
    virtual float batteryTemperature() const = 0;

    // The amplitude runs from 1 to 255; without one the motor's default is used.
    virtual void vibrate(std::int64_t milliseconds, std::optional<int> amplitude) = 0;
    virtual void openUrl(const std::string& url) = 0;

    virtual void createNotificationChannel() = 0;
    // Replaces a scheduled notification with the same id.
    virtual void scheduleNotification(const Notification& notification) = 0;
    virtual void cancelNotifications(const std::vector<int>& ids) = 0;
};

} // namespace qv
