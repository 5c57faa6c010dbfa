/*
 * Forwards the game's platform calls to the Device service, and quitting to Application. It keeps
 * no state and looks the device up on each call, so the services must be in place before the first
 * one.
 */
#include "game/boot/kestrova_native.h"

#include "base/log.h"
#include "engine/host/application.h"
#include "services/device.h"
#include "services/services.h"

namespace qv::KestrovaNative {
namespace {

constexpr int firstFastApiLevel = 30;
constexpr int lowMemoryMb = 2000;

Device& device() {
    return *services().device;
}

} // namespace

std::string getLocaleCode() {
    logInfo("cur Locale is {}", device().info().language);
    return device().info().language;
}

std::string getLocaleCountry() {
    logInfo("cur Country is {}", device().info().country);
    return device().info().country;
}

std::string getDeviceName() {
    return device().info().productName;
}

DateTime getFirstInstallTime() {
    const DeviceInfo& info = device().info();
    // Throws on Android too when no time was recorded, so a caller never receives the "never"
    // value.
    if (info.platform != Platform::Android || info.firstInstallTime.isNever())
        fail("the platform keeps no install time");
    return info.firstInstallTime;
}

std::string getDeviceUniqueId() {
    // An empty identifier counts as none, so it cannot end up as a key shared by several devices.
    if (device().info().deviceId.empty()) fail("the device has no identifier");
    return device().info().deviceId;
}

int getThermalStatus() {
    return device().thermalStatus();
}

float getBatteryTemperature() {
    return device().batteryTemperature();
}

bool IsLow() {
    const DeviceInfo& info = device().info();
    // The API level counts only on Android; elsewhere memory alone decides. API 29 is low whatever
    // its memory, API 30 with 2000 MB is low, and with 2001 MB it is not.
    return (info.platform == Platform::Android && info.apiLevel < firstFastApiLevel) ||
           info.memoryMb <= lowMemoryMb;
}

void AndroidNotificationChannelCreate() {
    device().createNotificationChannel();
}

void AndroidLocalNotification(int notiId, double remainTime, const std::string& title,
                              const std::string& context) {
    device().scheduleNotification({notiId, title, context, saturate(remainTime)});
}

void ClearNotification(const std::vector<int>& pushIDs) {
    device().cancelNotifications(pushIDs);
}

void Vibrate() {
    device().vibrate(1, std::nullopt);
}

void OpenURL(const std::string& url) {
    device().openUrl(url);
}

void Exit() {
    Application::quit();
}

} // namespace qv::KestrovaNative
