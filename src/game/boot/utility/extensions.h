/*
 * Small helpers for nodes, labels, vectors and random choice, mostly generic over the argument's
 * type. GetRandom answers an empty source with a default value, while the PickRandom without a
 * count fails before calling it. The PickRandom with a count cuts down the copy that Shuffle made,
 * so the source keeps its order.
 */
#pragma once

#include "base/random.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace qv::Extensions {

// The setters ignore a missing target.
void SetActiveCheck(const auto& nodeOrComponent, bool value) {
    setActive(nodeOrComponent, value);
}

void SetTextCheck(const auto& label, std::string_view text) {
    if (!label) return;
    // Chosen at compile time, so a label type needs just one of the two spellings; the second gets
    // a string of its own.
    if constexpr (requires { label->setText(text); })
        label->setText(text);
    else
        label->SetText(std::string(text));
}

inline void PurgeChildren(const Node& node) {
    for (Node* child : node.children()) child->destroy();
}

auto WithX(auto vector, float x) {
    vector.x = x;
    return vector;
}

auto WithY(auto vector, float y) {
    vector.y = y;
    return vector;
}

inline glm::vec3 WithZ(glm::vec3 v, float z) {
    return {v.x, v.y, z};
}

inline glm::vec3 ToVector3(Vec2 v, float z) {
    return {v.x, v.y, z};
}

Vec2 ToVector2(const auto& vector) {
    return Vec2(vector.x, vector.y);
}

// Copies z into y; z stays.
inline glm::vec3 SwizzleYZ(glm::vec3 v) {
    return {v.x, v.z, v.z};
}

inline glm::ivec2 RoundToVector2Int(Vec2 v) {
    return {roundToInt(v.x), roundToInt(v.y)};
}

inline glm::ivec2 FloorToVector2Int(Vec2 v) {
    return {floorToInt(v.x), floorToInt(v.y)};
}

inline glm::ivec2 CeilToVector2Int(Vec2 v) {
    return {ceilToInt(v.x), ceilToInt(v.y)};
}

inline Vec2 Rotate(Vec2 v, float degAngle) {
    return rotated(v, degAngle);
}

// Clockwise for a positive direction, else anticlockwise.
inline Vec2 Rotate90(Vec2 v, int direction) {
    return direction >= 1 ? -perpendicular(v) : perpendicular(v);
}

// The element type's default value when there is no element.
template <class Container>
typename Container::value_type GetRandom(const Container& elements) {
    if (elements.empty()) return {};
    // The upper bound has to be exclusive, or std::next could reach end(). In a container without
    // random access the walk takes linear time.
    return *std::next(elements.begin(), Random::range(0, static_cast<int>(elements.size())));
}

} // namespace qv::Extensions

namespace qv::EnumerableExtensions {

template <class Container>
auto Shuffle(const Container& source) {
    std::vector<typename Container::value_type> shuffled(source.begin(), source.end());
    // Swaps the last unsettled place with a random one among the first `count`, itself included,
    // then leaves it alone.
    for (int count = static_cast<int>(shuffled.size()); count > 1; --count)
        std::swap(shuffled[count - 1], shuffled[Random::range(0, count)]);
    return shuffled;
}

auto PickRandom(const auto& source, int count) {
    auto picked = Shuffle(source);
    // A negative count picks nothing and one above the size picks everything; 3 out of 5 erases
    // from index 3 on.
    picked.erase(picked.begin() + std::clamp<std::ptrdiff_t>(count, 0, std::ssize(picked)), picked.end());
    return picked;
}

auto PickRandom(const auto& source) {
    if (source.empty()) fail("nothing to pick from");
    return Extensions::GetRandom(source);
}

} // namespace qv::EnumerableExtensions
