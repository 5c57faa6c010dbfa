#pragma once

#include <compare>
#include <cstdint>

namespace qv {

// 100 ns ticks since 0001-01-01, with no zone; 0 means never.
struct DateTime {
    static constexpr std::int64_t ticksPerSecond = 10'000'000;
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace qv
