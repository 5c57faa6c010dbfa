/*
 * Supplies the game's clock, reads dates from text and keeps the play times of the first stage.
 * GetGoogleTime stores a server time, or the device's, together with the realtime reading at that
 * moment, and GetCurTime adds the realtime passed since. Until then GetCurTime uses the device
 * clock. Both ways pass through notBeforeSeen, which shares LatestTimeSeen with the save model and
 * keeps time from running backwards.
 */
#include "game/boot/time_system.h"

#include "base/math.h"
#include "game/boot/service_config.h"
#include "game/boot/waits.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "services/device.h"
#include "services/http.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <array>

namespace qv {
namespace {

constexpr double requestTimeoutSeconds = 10;
constexpr char firststartstagetime[] = "player_first_start_stagetime";
constexpr char firstStartPlayTime[] = "player_first_start_playtime";
constexpr char startstagetime[] = "player_start_stagetime";

// Rounded, since the two clocks are read a moment apart.
TimeSpan zoneOffset() {
    return TimeSpan::fromMinutes(std::round((Time::localNow() - Time::utcNow()).totalMinutes()));
}

// The two fields are separate because a failed request, or one without a usable date, also counts
// as answered: the wait ends and utc stays empty.
struct ServerTime {
    bool answered = false;
    std::optional<DateTime> utc;
};

std::shared_ptr<ServerTime> requestServerTime() {
    auto result = std::make_shared<ServerTime>();
    const ServiceConfig* config = ServiceConfig::Instance();
    // Without an address the device clock serves, and nothing leaves the machine.
    result->answered = !config || config->timeUrl.empty() || !services().device->networkReachable();
    if (result->answered) return result;

    services().http->send({config->timeUrl, requestTimeoutSeconds}, [result](const HttpResponse& response) {
        result->answered = true;
        if (response.ok() && response.headers.contains("date"))
            result->utc = DateTime::parseHttp(response.headers.at("date"));
    });
    return result;
}

// Gives 0 when nothing valid is stored. The ticks are checked before a DateTime is built from
// them.
int secondsSinceStored(const char* key) {
    const auto ticks = parseInt64(services().settings->getString(key));
    if (!ticks || !DateTime::isValidTicks(*ticks)) return 0;
    return saturate((TimeSystem::GetCurTime() - DateTime{*ticks}).totalSeconds());
}

// Year, month, day, hour, minute and second.
using DateParts = std::array<int, 6>;

DateTime dateOrZero(const DateParts& parts) {
    try {
        return std::apply(DateTime::of, parts);
    } catch (const Error&) {
        return {};
    }
}

// Anything but plain digits, a sign included, becomes -1, which fits no part of a date and leaves
// the refusal to dateOrZero.
int partOrInvalid(std::string_view digits) {
    return digits.find_first_not_of("0123456789") == digits.npos ? parseInt(digits).value_or(-1) : -1;
}

// If 12:00 has been seen and the clock is set back to 11:00, this keeps returning 12:00 until the
// clock passes it. Without a save model the time goes through unchanged.
DateTime notBeforeSeen(DateTime utc) {
    SystemDataModel* system = UserDataSystem::find<SystemDataModel>();
    if (!system) return utc;
    if (utc > system->LatestTimeSeen) system->LatestTimeSeen = utc;
    return system->LatestTimeSeen;
}

} // namespace

DateTime seenUtcNow() {
    return notBeforeSeen(Time::utcNow());
}

DateTime seenLocalNow() {
    return toLocalTime(seenUtcNow());
}

DateTime toLocalTime(DateTime utc) {
    return utc + zoneOffset();
}

DateTime toUniversalTime(DateTime local) {
    return local - zoneOffset();
}

Step TimeSystem::GetGoogleTime(Callback onLoad) {
    const auto server = requestServerTime();
    const auto answered = [&server] { return server->answered; };
    // The wait has its own limit, so the boot goes on even if no response is ever delivered; the
    // device clock then serves and onLoad still runs.
    co_await untilOrTimeout(answered, requestTimeoutSeconds);

    standardTime_ = server->utc ? toLocalTime(*server->utc) : Time::localNow();
    // Must be read together with standardTime_: a time of 10:00:00 anchored at 50 seconds reads
    // 10:00:30 when realtime is 80.
    anchorRealtime_ = Time::realtime();
    if (onLoad) onLoad();
}

DateTime TimeSystem::GetCurTime() {
    if (standardTime_.isNever()) return seenLocalNow();
    const DateTime anchored = standardTime_.addSeconds(Time::realtime() - anchorRealtime_);
    // The latest time seen is kept in UTC, so the local time is converted for the comparison and
    // back again.
    return toLocalTime(notBeforeSeen(toUniversalTime(anchored)));
}

Step TimeSystem::CreateCountDownObservable(float countTime, std::function<void(float)> onValue) {
    // Counting whole ticks keeps float errors from adding up. A countTime of 2.5 reports 2.5, 1.5
    // and 0.5 and ends a second after the last; zero is never reported.
    for (int tick = 0; countTime - static_cast<float>(tick) > 0; ++tick) {
        onValue(countTime - static_cast<float>(tick));
        co_await seconds(1);
    }
}

DateTime TimeSystem::GetConvertUSTimeFromString(std::string_view text) {
    if (const auto iso = DateTime::parseIso(trim(text))) return *iso;
    const auto words = splitWords(text);
    if (words.empty() || words.size() > 3) return {};
    const auto date = split(words[0], '/');
    // A date alone means midnight.
    const auto time = split(words.size() > 1 ? words[1] : "0:0", ':');
    if (date.size() != 3 || time.size() < 2 || time.size() > 3) return {};

    int hour = partOrInvalid(time[0]);
    if (words.size() == 3) {
        if (hour < 1 || hour > 12 || (words[2] != "AM" && words[2] != "PM")) return {};
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        hour = hour % 12 + (words[2] == "PM" ? 12 : 0);
    }
    // The text has month, day, year, and DateParts wants the year first.
    return dateOrZero({partOrInvalid(date[2]), partOrInvalid(date[0]), partOrInvalid(date[1]), hour,
                       partOrInvalid(time[1]), time.size() == 3 ? partOrInvalid(time[2]) : 0});
}

DateTime TimeSystem::GetConvertInvariantTimeFromString(std::string_view text,
                                                       std::optional<std::string_view> format) {
    if (!format) return GetConvertUSTimeFromString(text);
    // Text and format are walked with the same index, so their lengths must agree.
    if (text.size() != format->size()) return {};

    // A letter's position here is its index in DateParts, so upper and lower case M must not be
    // confused.
    constexpr std::string_view letters = "yMdHms";
    // Parts missing from the format keep these values: "yyyyMM" with "202403" gives midnight on 1
    // March 2024.
    DateParts parts{1, 1, 1, 0, 0, 0};
    for (std::size_t at = 0, end = 0; at < text.size(); at = end) {
        // Takes a run of one repeated format character; for the last run the search finds nothing
        // and min stops it at the end of the text.
        end = std::min(format->find_first_not_of((*format)[at], at), text.size());
        const std::string_view piece = text.substr(at, end - at);
        if (const auto part = letters.find((*format)[at]); part != letters.npos)
            parts[part] = partOrInvalid(piece);
        else if (piece != format->substr(at, end - at))
            return {};
    }
    return dateOrZero(parts);
}

int TimeSystem::GetOrderFirstRealStartTime() {
    return secondsSinceStored(firststartstagetime);
}

int TimeSystem::GetOrderRealStartTime() {
    return secondsSinceStored(startstagetime);
}

int TimeSystem::GetOrderFirstActualPlayTime() {
    return services().settings->getInt(firstStartPlayTime);
}

void TimeSystem::InitFirstStagePlayTime() {
    // An existing total is kept, so calling this again does not restart the count.
    if (!services().settings->has(firstStartPlayTime)) services().settings->setInt(firstStartPlayTime, 0);
}

void TimeSystem::AddFirstStagePlayTime(int seconds) {
    // The key doubles as the sign that counting has begun: before InitFirstStagePlayTime, added
    // seconds are dropped.
    if (!services().settings->has(firstStartPlayTime)) return;
    const double total = static_cast<double>(GetOrderFirstActualPlayTime()) + seconds;
    services().settings->setInt(firstStartPlayTime, saturate(total));
}

} // namespace qv
