/*
 * Helpers for money texts, screen positions, random picks, plane geometry and dates. Both money
 * functions go through inLetters, which scales the value by powers of 1000 and takes the unit from
 * letterSuffix. Much of the rest is a thin layer over the camera, the pointer, the colour parser,
 * PickRandom and the clock conversions.
 */
#include "game/boot/utility/ks_utility.h"

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/boot/time_system.h"
#include "game/boot/utility/colors.h"
#include "game/boot/utility/extensions.h"

namespace qv::KsUtility {
namespace {

constexpr int letterCount = 26;
constexpr int pairCount = letterCount * letterCount;

// For 1000 to the power `thousands`; past "ZZ" the exponent is written out.
std::string letterSuffix(int thousands) {
    if (thousands <= letterCount) return {static_cast<char>('a' + thousands - 1)};
    // Pairs start after the 26 single letters: 27 gives index 0 and "aa", 53 gives index 26 and
    // "ba", and 703 opens the next block with "Aa".
    const int index = thousands - letterCount - 1;
    const int capitals = index / pairCount;
    if (capitals > 2) return fmt::format("e{}", thousands * 3);
    return {static_cast<char>((capitals > 0 ? 'A' : 'a') + index % pairCount / letterCount),
            static_cast<char>((capitals > 1 ? 'A' : 'a') + index % letterCount)};
}

std::string inLetters(const Vexnum& value, int decimals) {
    if (value.sign() < 0) return '-' + inLetters(-value, decimals);
    std::string digits = value.digits();
    // The number of digits before the decimal point; 0 or less for a value below 1.
    const int length = value.isZero() ? 0 : static_cast<int>(digits.size()) + value.exponent();
    if (length <= 0) return "0";
    // Room for three head digits and two decimals: 500000 held as the single digit 5 still yields
    // "500".
    digits.append(5, '0');
    if (length <= 3) return digits.substr(0, length);

    // For 12345 the length is 5, so the head is "12" and two decimals give "12.34a". Further
    // digits are cut off, not rounded.
    const int headLength = (length - 1) % 3 + 1;
    std::string fraction = digits.substr(headLength, decimals);
    // When the fraction is all zeros, npos + 1 wraps to 0 and everything is erased, so no point is
    // written.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return digits.substr(0, headLength) + (fraction.empty() ? "" : ".") + fraction +
           letterSuffix((length - 1) / 3);
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void SetInterActiveCheck(Button* button, bool value) {
    if (button && button->accepts() != value) button->setInteractable(value);
}

Vec2 worldToUISpace(Vec2 worldPos) {
    const Camera* camera = Camera::main();
    if (!camera) fail("there is no camera");
    return camera->worldToScreen(worldPos);
}

Vec2 worldToLocalUISpace(const Node& parent, Vec2 worldPos) {
    return parent.toLocal(worldToUISpace(worldPos));
}

bool IsPointerOverUIObject(Vec2 touchPos) {
    return !Pointer::nodesAt(touchPos).empty();
}

std::string CalculateMoneyToShortString(const Vexnum& value) {
    return inLetters(value, 1);
}

std::string CalculateMoneyToString(const Vexnum& value) {
    return inLetters(value, 2);
}

std::vector<int> GetRandListExceptDuplication(int min, int max, int count) {
    std::vector<int> candidates;
    // The 64-bit counter lets the loop end even when max is the largest int.
    for (std::int64_t value = min; value <= max; ++value) candidates.push_back(static_cast<int>(value));
    return GetRandListExceptDuplication(candidates, count);
}

std::vector<int> GetRandListExceptDuplication(std::vector<int>& list, int count) {
    return EnumerableExtensions::PickRandom(std::exchange(list, {}), count);
}

Color ConvertColorHexToRGB(std::string_view code, bool symbol) {
    return ProjectUtility::GetHtmlColorCode((symbol ? "" : "#") + std::string(code));
}

float GetAngle(Vec2 from, Vec2 to) {
    // Straight up, 90 from angleOf, becomes 360 and wraps to 0; straight right becomes 270.
    return from == to ? 0 : std::fmod(angleOf(to - from) + 270, 360.f);
}

Vec2 CrossCheck2DVector(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float denominator = cross(a - b, c - d);
    if (denominator == 0) return Vec2(10000);
    // The lines through (0,0), (2,2) and (0,2), (2,0) give (-8,-8) / -8, so they cross at (1,1).
    return (cross(a, b) * (c - d) - (a - b) * cross(c, d)) / denominator;
}

DateTime ConvertFromUnixTimestamp(double seconds, bool local) {
    const DateTime utc = DateTime::fromUnixSeconds(seconds);
    return local ? toLocalTime(utc) : utc;
}

std::int64_t ConvertToUnixTimestamp(DateTime date, bool isUtc) {
    return (isUtc ? date : toUniversalTime(date)).unixSeconds();
}

} // namespace qv::KsUtility
