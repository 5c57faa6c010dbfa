#pragma once

#include "base/fields.h"

#include <cstdint>

namespace qv {

// A named group of colliders. Two layers ignore each other until they are told to meet.
class Layer {
public:
    static constexpr int maxCount = 16;

    // "Default"
    constexpr Layer() = default;
    static Layer define(std::string_view name);
    // Throws Error for a name that was never defined.
    static Layer named(std::string_view name);
    static void setMeeting(Layer a, Layer b, bool meet = true);

    constexpr int index() const { return index_; }
    bool operator==(const Layer&) const = default;

private:
    constexpr explicit Layer(int index) : index_(index) {}

    int index_ = 0;
};

struct LayerMask {
    std::uint16_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : bits(static_cast<std::uint16_t>(1u << layer.index())) {}
    static LayerMask metBy(Layer layer);

    constexpr bool empty() const { return bits == 0; }
    constexpr bool contains(Layer layer) const { return bits >> layer.index() & 1; }
    constexpr LayerMask without(LayerMask other) const {
        other.bits = bits & ~other.bits;
        return other;
    }
    bool operator==(const LayerMask&) const = default;
};

constexpr LayerMask operator|(LayerMask a, LayerMask b) {
    a.bits |= b.bits;
    return a;
}

void parseField(Layer& value, std::string_view text, FieldContext&);
// "Enemy|Unit", or empty.
void parseField(LayerMask& value, std::string_view text, FieldContext&);

} // namespace qv
