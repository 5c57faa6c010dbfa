/*
 * Presents the desktop machine as the device that the options describe, and records vibrations,
 * links and notifications in public fields. The device facts are gathered once, in the
 * constructor, from the options, the locale variables and the system; the battery temperature is
 * read anew on each call.
 */
#include "services/local/local_device.h"

#include "base/log.h"
#include "base/parse.h"
#include "services/local/local_services.h"

#include <gio/gio.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace qv {
namespace {

// LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty variable is passed over like an
// unset one.
std::string desktopLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

// "pt_BR.UTF-8" is the language "pt-BR" in the country "BR"; only Portuguese and Chinese differ by region.
void readLocale(std::string locale, DeviceInfo& info) {
    // Cuts off the encoding and modifier. Without either, find_first_of answers npos and min keeps
    // the whole length.
    locale.resize(std::min(locale.size(), locale.find_first_of(".@")));
    std::ranges::replace(locale, '_', '-');
    const auto pieces = split(locale, '-');
    // "C" and "POSIX" name no language, so English stands in for them.
    info.language = locale.empty() || locale == "C" || locale == "POSIX" ? "en" : pieces[0];
    if (pieces.size() < 2) return;
    info.country = pieces[1];
    // Here the locale is already cut and hyphenated, so "zh_TW.UTF-8" gives "zh-TW", while "de_DE"
    // stays "de".
    if (info.language == "pt" || info.language == "zh") info.language = locale;
}

int installedMemoryMb() {
    // The product is taken before the shift, which turns bytes into megabytes: 4194304 pages of
    // 4096 bytes give 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

} // namespace

LocalDevice::LocalDevice(const LocalOptions& options) : opensLinks_(options.network) {
    info_.platform = options.platform;
    info_.appVersion = options.appVersion;
    info_.memoryMb = options.memoryMb > 0 ? options.memoryMb : installedMemoryMb();
    info_.apiLevel = options.platform == Platform::Android ? options.apiLevel : 0;
    info_.dpi = options.dpi;
    info_.deviceId = options.deviceId;
    if (options.platform == Platform::Android) info_.firstInstallTime = options.firstInstallTime;
    readLocale(options.language.empty() ? desktopLocale() : options.language, info_);
    if (utsname system{}; uname(&system) == 0) {
        info_.productName = fmt::format("{} {}", system.sysname, system.machine);
        info_.osVersion = system.release;
    }
}

float LocalDevice::batteryTemperature() const {
    int tenths = 0;
    // The kernel reports tenths of a degree, so 312 becomes 31.2. Without this file tenths stays
    // 0.
    std::ifstream("/sys/class/power_supply/BAT0/temp") >> tenths;
    return static_cast<float>(tenths) / 10;
}

void LocalDevice::vibrate(std::int64_t milliseconds, std::optional<int> amplitude) {
    ++vibrationCount;
    lastVibration = {milliseconds, amplitude};
}

void LocalDevice::openUrl(const std::string& url) {
    lastUrl = url;
    logInfo("[Device] open {}", url);
    // Only https links reach the desktop's browser, and only when the options allow the network;
    // lastUrl is kept either way.
    if (opensLinks_ && url.starts_with("https://") &&
        !g_app_info_launch_default_for_uri(url.c_str(), nullptr, nullptr))
        logWarning("[Device] no browser opened the link");
}

void LocalDevice::scheduleNotification(const Notification& notification) {
    // A second notification with the same id replaces the first.
    notifications[notification.id] = notification;
}

void LocalDevice::cancelNotifications(const std::vector<int>& ids) {
    for (int id : ids) notifications.erase(id);
}

} // namespace qv
