/*
 * Small helpers without a common object: delayed callbacks, vibration, money text, weighted
 * choice, ids and the player's country. The only state they share is ipCountryCode, which
 * FetchCountryCodeByIP fills and GetDeviceCountryCode reads, falling back to the device's region
 * while it is empty.
 */
#include "game/boot/project_utility.h"

#include "base/json_depth.h"
#include "base/random.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/service_config.h"
#include "game/boot/vibration_helper.h"
#include "services/device.h"
#include "services/http.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

#include <numeric>
#include <random>

namespace qv::ProjectUtility {
namespace {

constexpr double geolocationTimeoutSeconds = 5;

std::string ipCountryCode;

std::shared_ptr<std::optional<HttpResponse>> requestGeolocation() {
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    // The callback holds its own share of the answer, so a response that comes after the waiting
    // step has ended still has a valid place to go.
    services().http->send({ServiceConfig::Instance()->geolocationUrl, geolocationTimeoutSeconds},
                          [answer](const HttpResponse& response) { *answer = response; });
    return answer;
}

} // namespace

StepHandle Delay(Component& host, float delay, Callback callback, bool isRealTime) {
    if (!callback) callback = [] {};
    return isRealTime ? host.afterReal(delay, std::move(callback)) : host.after(delay, std::move(callback));
}

void Vibrate() {
    if (VibrationHelper::Enabled()) KestrovaNative::Vibrate();
}

std::string CalculateMoneyToString(double value) {
    const std::string digits = fmt::format("{:.0f}", std::floor(value));
    const int length = static_cast<int>(digits.size());
    if (length < 4) return digits;

    // Each unit starts late, so the head can grow to five digits: 1234567 has 7 digits, giving
    // unit 0 and a head of 4, hence "1,234.5k", while 123456789 gives unit 1 and "123.4m". From 15
    // digits on the unit stays at "t".
    const int unit = std::clamp((length - 6) / 3, 0, 3);
    const int headLength = length - 3 * unit - 3;
    std::string text = digits.substr(0, headLength);
    if (headLength > 3) text.insert(headLength - 3, ",");
    // The tenth is cut off, not rounded, and a zero is left out: 1999 gives "1.9k" and 1000 gives
    // "1k".
    if (digits[headLength] != '0') text += {'.', digits[headLength]};
    return text + "kmbt"[unit];
}

int PercentCalculation(int part, float total) {
    return saturate(static_cast<float>(part) / total * 100);
}

bool IsSimilar(float a, float b, float tolerance) {
    return a < b + tolerance && b - tolerance < a;
}

int GetWeightedRandomIndex(const std::vector<int>& weights, std::optional<int> seed) {
    // Summed as double, so that large weights cannot overflow an int on the way.
    const int total = saturate(std::accumulate(weights.begin(), weights.end(), 0.0));
    if (total <= 0) return 0;
    std::int64_t rest = seed ? std::mt19937(*seed)() % total : Random::range(0, total);
    // With weights 2, 0, 3 and a draw of 2, rest goes 0, 0, -3 and index 2 is chosen. A weight of
    // zero never turns rest negative, so it is never picked.
    for (int index = 0; index < std::ssize(weights); ++index)
        if ((rest -= weights[index]) < 0) return index;
    return 0;
}

std::int64_t GetUUID() {
    constexpr std::int64_t ticksPerMillisecond = TimeSpan::ticksPerSecond / 1000;
    const std::int64_t ticks = Time::utcNow().timeOfDay().ticks;
    return (ticks - ticks % ticksPerMillisecond) * 10 + Random::range(0, 10);
}

Step FetchCountryCodeByIP() {
    const auto answer = requestGeolocation();
    const auto answered = [&answer] { return answer->has_value(); };
    co_await until(answered);

    const HttpResponse& response = **answer;
    if (!response.ok()) fail("country look-up failed: {} {}", response.status, response.error);
    refuseDeepJson(response.body, "the country look-up");
    // Parsing without exceptions turns malformed text into a discarded value, for which contains
    // is false, so the country known before stays.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.contains("country") && json["country"].is_string()) ipCountryCode = json["country"];
}

std::string GetDeviceCountryCode() {
    return ipCountryCode.empty() ? services().device->info().country : ipCountryCode;
}

} // namespace qv::ProjectUtility
