#pragma once

#include "base/event.h"
#include "engine/motion/step.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace qv {

// Behaviour attached to a node. Override the hooks you need; an exception that leaves one is logged.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a node that is active in the hierarchy.
    bool live() const { return enabled_ && node_->activeInHierarchy(); }

    // Runs the step up to its first wait. It dies when the node is deactivated, and never starts on an
    // inactive one.
    StepHandle start(Step step);
    // Stops the step that `slot` holds, and puts the new one there before it executes.
    void restart(StepHandle& slot, Step step);
    StepHandle after(double gameSeconds, Callback callback);
    StepHandle afterReal(double realSeconds, Callback callback);
    void stopAllSteps();

    // Ends the subscription when the component is next disabled: the usual line in onEnable.
    void whileEnabled(Subscription subscription);
    // Ends it when the component is destroyed: the usual line in onCreate.
    void keep(Subscription subscription);

protected:
    // For a component that overrides onMoved: moves reach no other.
    struct HearsMoves {};
    explicit Component(HearsMoves) : hearsMoves_(true) {}

    // At the node's first activation, with the fields of its layout already set. When a subtree is
    // activated, every onCreate runs before any onEnable, parents before children.
    virtual void onCreate() {}
    virtual void onEnable() {}
    // Once, before the first update or fixed step.
    virtual void onStart() {}
    virtual void onDisable() {}
    // Only after onCreate.
    virtual void onDestroy() {}
    virtual void onFocus(bool) {}
    virtual void onPause(bool) {}
    // The node or a parent has moved, or changed its rectangle or its own parent. Told of every such change,
    // read or not since the last, so only take note: the tree must not change in here. A body's own moves
    // are not told (the collider index looks at the colliders below bodies again by itself).
    virtual void onMoved() {}

    // Asks for onLayout before the frame is drawn; many requests fold into one call. Changes to the node's
    // size and to its children ask by themselves.
    void requestLayout();

private:
    friend class Node;
    friend class SceneState;
    enum Phase { FixedStep, Update, LateUpdate, EndOfFrame, Layout, PhaseCount };

    // A component that does not override one of these is never asked again.
    virtual void onFixedStep() { unused_ |= 1 << FixedStep; }
    virtual void onUpdate() { unused_ |= 1 << Update; }
    virtual void onLateUpdate() { unused_ |= 1 << LateUpdate; }
    virtual void onEndOfFrame() { unused_ |= 1 << EndOfFrame; }
    virtual void onLayout() { unused_ |= 1 << Layout; }

    bool skips(Phase phase) const { return unused_ >> phase & 1; }
    bool listedFor(Phase phase) const { return listed_ >> phase & 1; }
    void setListedFor(Phase phase, bool listed) {
        listed_ = static_cast<std::uint8_t>(listed ? listed_ | 1 << phase : listed_ & ~(1 << phase));
    }

    // What only some components use, made on first use.
    struct Extras {
        std::vector<StepHandle> steps;
        std::vector<Subscription> enabledSubscriptions, subscriptions;
    };
    Extras& extras();

    // What the frame's phases read of each component lies together, in the object's first bytes, where its
    // subclass's own fields follow.
    Node* node_ = nullptr;
    bool enabled_ = true, created_ = false, started_ = false, running_ = false;
    // A bit for each phase.
    std::uint8_t unused_ = 0, listed_ = 0;
    const bool hearsMoves_ = false;
    std::unique_ptr<Extras> extras_;
};

// Sets a node's active flag through a handle to it or to one of its components; an empty one is ignored.
inline void setActive(Node* node, bool active) {
    if (node) node->setActive(active);
}

inline void setActive(const Component* component, bool active) {
    if (component) component->node().setActive(active);
}

// What a layout's attribute needs beyond its text.
struct LayoutContext : FieldContext {
    // The nearest match: the node's own subtree first, then ever wider within the prefab. "." is the node.
    Node& findNode(std::string_view pathEnd) const;
    // "Slot*" gives every node, in tree order, whose name starts with "Slot" in the nearest subtree that
    // has any; another text gives the one node of findNode.
    std::vector<Node*> findNodes(std::string_view pattern) const;

    static const LayoutContext& from(FieldContext& context);

    Node* node = nullptr;
    Node* root = nullptr;
};

template <class T>
T& nodeAs(Node& node) {
    if constexpr (std::is_same_v<T, Node>)
        return node;
    else
        return node.require<T>();
}

template <class T>
void parseField(Ref<T>& value, std::string_view text, FieldContext& context) {
    value = text.empty() ? nullptr : &nodeAs<T>(LayoutContext::from(context).findNode(text));
}

// "A;B;Slot*"; an empty piece gives an empty entry.
template <class T>
void parseField(std::vector<Ref<T>>& values, std::string_view text, FieldContext& context) {
    values.clear();
    if (text.empty()) return;
    for (std::string_view piece : split(text, ';'))
        for (Node* node : LayoutContext::from(context).findNodes(trim(piece)))
            values.emplace_back(node ? &nodeAs<T>(*node) : nullptr);
}

// Connects the handler of that name on the nearest component, going up from the node, that lists one.
void parseField(Event<>& event, std::string_view handler, FieldContext& context);

struct ComponentType {
    std::string_view name;
    const std::type_info& type;
    std::unique_ptr<Component> (*make)();
    const FieldTable& (*fields)();

    static bool add(const ComponentType& type);
    static const ComponentType* find(std::string_view name);
    static const ComponentType* of(const Component& component);
};

} // namespace qv

// Makes a component usable as a tag in layouts. In its source file, inside the namespace.
#define REGISTER_COMPONENT(Type)                                                                             \
    [[maybe_unused]] static const bool registered##Type = ::qv::ComponentType::add(                          \
        {#Type, typeid(Type), [] { return std::unique_ptr<::qv::Component>(std::make_unique<Type>()); },     \
         &::qv::fieldsOf<Type>});
