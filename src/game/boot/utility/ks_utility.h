#pragma once

#include "base/vexnum.h"
#include "engine/scene/component.h"

namespace qv {

class Button;

namespace KsUtility {

// The setters ignore a missing target.
void SetActiveCheck(const auto& nodeOrComponent, bool value) {
    setActive(nodeOrComponent, value);
}

void SetInterActiveCheck(Button* button, bool value);

// Where a point of the world shows, in the UI's world space or in a node of the UI. Both throw Error
// without a camera.
Vec2 worldToUISpace(Vec2 worldPos);
Vec2 worldToLocalUISpace(const Node& parent, Vec2 worldPos);
bool IsPointerOverUIObject(Vec2 touchPos);

// Of the whole part, in letters: "1.2a" and "1.23a" for 1234, then b to z, aa to zz, Aa to Zz and AA to ZZ.
std::string CalculateMoneyToShortString(const Vexnum& value);
std::string CalculateMoneyToString(const Vexnum& value);

// Up to `count` different values, from min to max inclusive or out of `list`, which is left empty.
std::vector<int> GetRandListExceptDuplication(int min, int max, int count);
std::vector<int> GetRandListExceptDuplication(std::vector<int>& list, int count);

template <std::copy_constructible T>
T DeepCopy(const T& source) {
    return source;
}

// `symbol` says that the code already starts with '#'. White when it is no colour.
Color ConvertColorHexToRGB(std::string_view code, bool symbol);

// Degrees anticlockwise from up, from 0 to 360.
float GetAngle(Vec2 from, Vec2 to);
// Where the lines through a, b and through c, d cross; (10000, 10000) when they are parallel.
Vec2 CrossCheck2DVector(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

DateTime ConvertFromUnixTimestamp(double seconds, bool local);
std::int64_t ConvertToUnixTimestamp(DateTime date, bool isUtc = false);

} // namespace KsUtility
} // namespace qv
