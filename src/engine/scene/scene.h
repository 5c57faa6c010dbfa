#pragma once

#include "engine/scene/component.h"

namespace qv {

// The address of a layout, checked when the field is set.
struct Prefab {
    std::string address;

    explicit operator bool() const { return !address.empty(); }
};

void parseField(Prefab& value, std::string_view text, FieldContext&);

// Builds a layout under `parent` with its fields set but leaves it inactive, so no hook has run yet.
// Throws Error, naming the file and line, for anything unknown in it. The format is in docs/layouts.md.
Node& instantiateInactive(std::string_view address, Node& parent);
// The same, then activated unless its root says active="false".
Node& instantiate(std::string_view address, Node& parent);

template <class T>
T& instantiate(std::string_view address, Node& parent) {
    return instantiate(address, parent).require<T>();
}

namespace Scene {

// The parent of everything in the current scene.
Node& root();
// The parent of the nodes that outlive a scene.
Node& lastingRoot();
// Builds the new scene at once; the old one is deactivated first and destroyed at the end of the frame.
void load(std::string_view address);
// Settles pending layouts now instead of before the frame is drawn.
void layoutNow();

// Inactive nodes are searched too. A walk of the whole tree: keep what it finds.
template <class T>
T* find() {
    T* found = lastingRoot().findInChildren<T>();
    return found ? found : root().findInChildren<T>();
}

// The one component of a kind that the scene holds, such as the owner of a run or a scene's manager, as it
// said so itself. It is forgotten when the component is destroyed.
std::size_t singleKind();
Component* single(std::size_t kind);
void setSingle(std::size_t kind, Component* component);

template <class T>
std::size_t singleKindOf() {
    static const std::size_t kind = singleKind();
    return kind;
}

template <class T>
T* single() {
    return static_cast<T*>(single(singleKindOf<T>()));
}

template <class T>
void setSingle(T* component) {
    setSingle(singleKindOf<T>(), component);
}

} // namespace Scene
} // namespace qv
