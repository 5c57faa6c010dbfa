#pragma once

#include "base/date.h"

#include <string>
#include <vector>

// The game's calls into the platform. What the device throws reaches the caller.
namespace qv::KestrovaNative {

std::string getLocaleCode();
std::string getLocaleCountry();
std::string getDeviceName();
// The package manager's first-install time of this application. Throws Error off Android.
DateTime getFirstInstallTime();
// The device's unique identifier. Throws Error where it has none.
std::string getDeviceUniqueId();
int getThermalStatus();
float getBatteryTemperature();
// An old system, or 2000 MB of memory or less.
bool IsLow();

void AndroidNotificationChannelCreate();
void AndroidLocalNotification(int notiId, double remainTime, const std::string& title,
                              const std::string& context);
void ClearNotification(const std::vector<int>& pushIDs);

void Vibrate();
void OpenURL(const std::string& url);
inline void CallReview() {}
void Exit();

} // namespace qv::KestrovaNative
