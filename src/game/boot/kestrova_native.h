#pragma once

#include <string>
#include <vector>

// The game's calls into the platform. What the device throws reaches the caller.
namespace qv::KestrovaNative {

std::string getLocaleCode();
std::string getLocaleCountry();
std::string getDeviceName();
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
