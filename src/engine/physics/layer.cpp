/*
 * Keeps one process-wide list of layer names, in which a name's position is its layer index, and a
 * table of the layers that each one meets. Names must be defined before they are looked up or
 * parsed from field text, since lookup fails on an unknown one.
 */
#include "engine/physics/layer.h"

#include <algorithm>

namespace qv {
namespace {

std::vector<std::string>& layerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

constinit LayerMask meetings[Layer::maxCount];

} // namespace

Layer Layer::define(std::string_view name) {
    auto& names = layerNames();
    if (std::ranges::find(names, name) == names.end()) {
        // Names are only ever appended, so an index once handed out stays valid; the cap matches
        // the size of `meetings` and the 16 bits of a mask.
        if (names.size() == maxCount) fail("no room for the physics layer '{}'", name);
        names.emplace_back(name);
    }
    return named(name);
}

Layer Layer::named(std::string_view name) {
    const auto& names = layerNames();
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) fail("unknown physics layer '{}'", name);
    return Layer(static_cast<int>(found - names.begin()));
}

void Layer::setMeeting(Layer a, Layer b, bool meet) {
    // Both directions are written, which keeps the table symmetric: either layer can be asked.
    for (const auto& [self, other] : {std::pair(a, b), std::pair(b, a)}) {
        LayerMask& mask = meetings[self.index()];
        mask = meet ? mask | other : mask.without(other);
    }
}

LayerMask LayerMask::metBy(Layer layer) {
    return meetings[layer.index()];
}

void parseField(Layer& value, std::string_view text, FieldContext&) {
    value = Layer::named(trim(text));
}

void parseField(LayerMask& value, std::string_view text, FieldContext&) {
    LayerMask mask;
    if (!trim(text).empty())
        for (std::string_view name : split(text, '|')) mask = mask | Layer::named(trim(name));
    value = mask;
}

} // namespace qv
