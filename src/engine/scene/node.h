#pragma once

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>

namespace qv {

class Component;

// A named place in the scene tree, with a transform, a rectangle and components. Y is up.
//
// On the road, positions are world units and rectangles are empty. Under a Canvas they are design units,
// with the origin of "world" space at the screen's centre, and position() is measured from the anchors.
class alignas(64) Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "GameRoot/MainUI/PopupGun/Close"
    std::string path() const;
    // True for this node's name, or the end of its path.
    bool matches(std::string_view pathEnd) const;

    // The nodes of a scene hang under Scene::root(), which has no parent.
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node& child(int index) const { return *children_.at(index); }
    // A copy, so that the loop over it may reorder or add children.
    std::vector<Node*> children() const;
    bool isWithin(const Node& ancestor) const;
    // The nearest descendant that matches, inactive ones included.
    Node* find(std::string_view pathEnd) const;

    Node& addChild(std::string name, bool active = true);
    // Keeps the local transform and becomes the last sibling.
    void setParent(Node& parent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // The last sibling draws over the others.
    void moveToFront();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the hooks of the whole subtree before it returns. Costs nothing when the flag is unchanged.
    void setActive(bool active);
    // Takes effect at the end of the frame.
    void destroy();

    template <class T>
    T& add() {
        return static_cast<T&>(attach(std::make_unique<T>()));
    }
    Component& attach(std::unique_ptr<Component> component);
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    template <class T>
    T* get() const {
        for (const auto& component : components_)
            if (auto* found = as<T>(component.get())) return found;
        return nullptr;
    }
    // Throws Error when there is none.
    template <class T>
    T& require() const {
        if (T* found = get<T>()) return *found;
        failMissing(typeid(T));
    }
    template <class T>
    T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }

    // These three start at the node itself and include inactive nodes.
    template <class T>
    T* findInParents() const {
        T* found = get<T>();
        return found || !parent_ ? found : parent_->findInParents<T>();
    }
    template <class T>
    T* findInChildren() const {
        T* found = get<T>();
        for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->findInChildren<T>();
        return found;
    }
    template <class T>
    std::vector<T*> allInChildren() const {
        std::vector<T*> all;
        collect(all);
        return all;
    }

    Vec2 position() const { return position_; }
    float rotation() const { return rotation_; }
    Vec2 scale() const { return scale_; }
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    // A negative factor mirrors.
    void setScale(Vec2 scale);
    void setScale(float scale) { setScale(Vec2(scale)); }

    Affine localTransform() const;
    const Affine& worldTransform() const {
        if (stale_) confirm();
        return world_;
    }
    Vec2 worldPosition() const { return worldTransform().origin; }
    void setWorldPosition(Vec2 position);
    // The same move, heard by no component: for a body, whose colliders the index looks at again by itself.
    void setWorldPositionUntold(Vec2 position);
    // Never negative.
    Vec2 worldScale() const { return {length(worldTransform().xAxis), length(worldTransform().yAxis)}; }
    Vec2 toWorld(Vec2 local) const { return worldTransform().point(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().point(world); }

    // Anchors are fractions of the parent's rectangle, the pivot a fraction of this one.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    // The size beyond the span of the anchors: the whole size when they coincide.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);
    // Fills the parent, less the margins.
    void stretch(Insets margins = {});
    void copyRectFrom(const Node& other);

    Vec2 size() const {
        if (stale_) confirm();
        return size_;
    }
    // Around the pivot, in local space.
    Rect rect() const { return {-pivot_ * size(), (Vec2(1) - pivot_) * size()}; }
    Rect worldRect() const { return worldTransform().bounds(rect()); }

private:
    friend class SceneState;

    // A component of a final type is one exactly when its type is that one, which is cheaper to ask.
    template <class T, class C>
    static T* as(C* component) {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    template <class T>
    void collect(std::vector<T*>& all) const {
        for (const auto& component : components_)
            if (auto* found = as<T>(component.get())) all.push_back(found);
        for (const auto& child : children_) child->collect(all);
    }
    [[noreturn]] void failMissing(const std::type_info& type) const;

    std::unique_ptr<Node> detach();
    void updateActivity();
    void spreadActivity(bool active, std::vector<Component*>& affected);
    Vec2 localPositionFor(Vec2 world) const;
    void changed();
    void markStale();
    void tellMoved();
    void countHearing(int delta);
    void markHearingChild(int index, bool hearing);
    void confirm() const;
    void shapeChanged();
    void requestLayout();
    void requestLayoutOfStretched();

    // The cached world transform and size are stale from a change of the node's own transform, rectangle or
    // parent, or of a parent's, until they are next read. A stale node's whole subtree is stale, so a change
    // marks only the nodes below it that are not yet, and a read between changes is one test. What a read
    // takes lies in the first line, with the object's own fields.
    mutable bool stale_ = true;
    bool activeSelf_ = true, activeInHierarchy_ = false;
    // Whether hearing_ is not zero, here, so that a change of a node that no one hears reads no further line.
    bool heard_ = false;
    Node* parent_ = nullptr;
    mutable Affine world_;

    // And what a rebuild takes, in the next.
    float rotation_ = 0;
    mutable Vec2 size_{0};
    Vec2 position_{0}, scale_{1};
    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{0};

    // What a move reads, together. hearing_ counts the components that hear moves on this node and below it.
    // Bit i of the masks: components_[i] hears them, or the subtree of children_[i] holds one that does.
    // Those from the last bit's on share it, and a shared child bit may stay set after they stop hearing.
    std::uint32_t hearing_ = 0;
    std::uint16_t hearingComponents_ = 0, hearingChildren_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Node>> children_;

    std::string name_;
};

} // namespace qv
