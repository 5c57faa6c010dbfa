/*
 * Manages what a component holds while it lives: its steps, its subscriptions and its enabled
 * flag, leaving activation and layout requests to SceneState. Steps start through restart, which
 * keeps their handles so that stopAllSteps can end them. The second half serves layouts: it
 * resolves names in attribute text to nodes and handlers, searching outward from the component's
 * node, and keeps the registry of component types by tag name.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_state.h"

#include <map>

namespace qv {
namespace {

// Made on the first call, because registrations in other source files run during static
// initialisation, in no fixed order between files.
std::map<std::string_view, ComponentType>& componentTypes() {
    static std::map<std::string_view, ComponentType> types;
    return types;
}

Step callAfter(Wait::Kind kind, double delay, Callback callback) {
    co_await Wait(kind, delay);
    if (callback) callback();
}

// Does not look below a match: with "Slot", a Slot1 that holds a SlotIcon gives only Slot1.
void collectPrefixed(Node& node, std::string_view prefix, std::vector<Node*>& found) {
    for (Node* child : node.children()) {
        if (child->name().starts_with(prefix))
            found.push_back(child);
        else
            collectPrefixed(*child, prefix, found);
    }
}

} // namespace

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) == enabled) return;
    Component* self = this;
    SceneState::get().applyActivity({&self, 1});
}

StepHandle Component::start(Step step) {
    StepHandle handle;
    restart(handle, std::move(step));
    return handle;
}

void Component::restart(StepHandle& slot, Step step) {
    // The old step stops even if the node is inactive; the slot then stays empty.
    std::exchange(slot, {}).stop();
    if (!node_->activeInHierarchy()) return;
    auto& steps = extras().steps;
    // Drops the handles of finished steps, which would otherwise pile up.
    std::erase_if(steps, [](const StepHandle& handle) { return !handle.running(); });
    Steps::start(std::move(step), [&](StepHandle handle) { slot = steps.emplace_back(std::move(handle)); });
}

StepHandle Component::after(double gameSeconds, Callback callback) {
    return start(callAfter(Wait::Kind::GameTime, gameSeconds, std::move(callback)));
}

StepHandle Component::afterReal(double realSeconds, Callback callback) {
    return start(callAfter(Wait::Kind::RealTime, realSeconds, std::move(callback)));
}

void Component::stopAllSteps() {
    if (!extras_) return;
    // Takes the list away before stopping anything, so the loop is not disturbed if stopping a
    // step reaches back into this component.
    for (const StepHandle& step : std::exchange(extras_->steps, {})) step.stop();
}

void Component::whileEnabled(Subscription subscription) {
    // When the component is not running, the subscription is not stored.
    if (running_) extras().enabledSubscriptions.push_back(std::move(subscription));
}

void Component::keep(Subscription subscription) {
    extras().subscriptions.push_back(std::move(subscription));
}

Component::Extras& Component::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Component::requestLayout() {
    if (running_) SceneState::get().enlist(*this, Layout);
}

const LayoutContext& LayoutContext::from(FieldContext& context) {
    const auto* layout = dynamic_cast<const LayoutContext*>(&context);
    if (!layout) fail("this field can only be set by a layout");
    return *layout;
}

Node& LayoutContext::findNode(std::string_view pathEnd) const {
    if (pathEnd == ".") return *node;
    // Each round looks below the scope first, then at the scope itself, and root is the last one
    // tried. The node must be root or lie below it, or the walk misses its end.
    for (Node* scope = node; scope != root->parent(); scope = scope->parent()) {
        if (Node* found = scope->find(pathEnd)) return *found;
        if (scope->matches(pathEnd)) return *scope;
    }
    fail("no node named '{}'", pathEnd);
}

std::vector<Node*> LayoutContext::findNodes(std::string_view pattern) const {
    // The null becomes an empty entry in a list of references.
    if (pattern.empty()) return {nullptr};
    if (!pattern.ends_with('*')) return {&findNode(pattern)};
    std::vector<Node*> found;
    // A lone "*" matches any name, so it gives the direct children of the nearest scope that has
    // some.
    for (Node* scope = node; found.empty() && scope != root->parent(); scope = scope->parent())
        collectPrefixed(*scope, pattern.substr(0, pattern.size() - 1), found);
    if (found.empty()) fail("no node matches '{}'", pattern);
    return found;
}

void parseField(Event<>& event, std::string_view handler, FieldContext& context) {
    if (handler.empty()) return;
    const LayoutContext& layout = LayoutContext::from(context);
    for (Node* scope = layout.node; scope != layout.root->parent(); scope = scope->parent()) {
        for (const auto& component : scope->components()) {
            const ComponentType* type = ComponentType::of(*component);
            const Field* field = type ? type->fields().find(handler) : nullptr;
            if (!field || !field->invoke) continue;
            void* object = dynamic_cast<void*>(component.get());
            // Kept by the component that owns the handler, so the subscription ends together with
            // the object the lambda points to.
            return component->keep(event.subscribe([object, invoke = field->invoke] { invoke(object); }));
        }
    }
    fail("unknown handler '{}'", handler);
}

bool ComponentType::add(const ComponentType& type) {
    return componentTypes().emplace(type.name, type).second;
}

const ComponentType* ComponentType::find(std::string_view name) {
    const auto found = componentTypes().find(name);
    return found == componentTypes().end() ? nullptr : &found->second;
}

const ComponentType* ComponentType::of(const Component& component) {
    // Compares the exact type, so a subclass that is not registered itself gives null.
    for (const auto& [name, type] : componentTypes())
        if (type.type == typeid(component)) return &type;
    return nullptr;
}

} // namespace qv
