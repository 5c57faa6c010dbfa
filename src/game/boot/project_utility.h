#pragma once

#include "engine/scene/component.h"

namespace qv::ProjectUtility {

// A step on the host, so it ends with it. A delay of 0 waits one frame.
StepHandle Delay(Component& host, float delay, Callback callback, bool isRealTime = false);
void Vibrate();

// With the localized units. 1 day, 0 hours, 2 minutes and 5 seconds gives:
std::string GetTimeStringFormattingShort(int seconds);           // 1d 2m
std::string GetTimeStringFormattingOneDigit(int seconds);        // 1d
std::string GetTimeStringFormattingTwoDigit(int seconds);        // 1d 0h
std::string GetTimeStringFormattingLong(int seconds);            // 1d 0h 2m 5s
std::string GetTimeStringFormmatingLongExceptEmpty(int seconds); // 1d 2m 5s
std::string GetTimeStringFormattingLongColons(int seconds);      // 01:00:02
std::string GetTimeStringFormattingShortColons(int seconds);     // 00:02:05
// With fixed letters; a negative span counts as zero.
std::string GetRemainTimeString(TimeSpan span);    // 1d 0h 02m 05s
std::string GetRemainTimeStringHud(TimeSpan span); // 1D 0H

// "1.2k", "1,234.5k", "123.4m"
std::string CalculateMoneyToString(double value);
int PercentCalculation(int part, float total);
bool IsSimilar(float a, float b, float tolerance);
// One seed always gives one index. Weights that are all zero give 0.
int GetWeightedRandomIndex(const std::vector<int>& weights, std::optional<int> seed = {});
// Made from the time of day, so it repeats from one day to the next.
std::int64_t GetUUID();

// Throws Error when the request fails.
Step FetchCountryCodeByIP();
// What was fetched, else the device's region, else empty.
std::string GetDeviceCountryCode();

} // namespace qv::ProjectUtility
