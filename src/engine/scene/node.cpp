#include "engine/scene/node.h"

#include "engine/scene/scene_state.h"

#include <bit>
#include <cxxabi.h>

namespace qv {
namespace {

constexpr size_t lastHearingBit = 31;

} // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::path() const {
    return parent_ && parent_->parent_ ? parent_->path() + '/' + name_ : name_;
}

bool Node::matches(std::string_view pathEnd) const {
    if (!pathEnd.ends_with(name_)) return false;
    pathEnd.remove_suffix(name_.size());
    if (pathEnd.empty()) return true;
    return pathEnd.ends_with('/') && parent_ && parent_->matches(pathEnd.substr(0, pathEnd.size() - 1));
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> copy;
    copy.reserve(children_.size());
    for (const auto& child : children_) copy.push_back(child.get());
    return copy;
}

bool Node::isWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

Node* Node::find(std::string_view pathEnd) const {
    std::vector<Node*> queue = children();
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->matches(pathEnd)) return queue[i];
        for (const auto& child : queue[i]->children_) queue.push_back(child.get());
    }
    return nullptr;
}

Node& Node::addChild(std::string name, bool active) {
    Node& child = *children_.emplace_back(std::make_unique<Node>(std::move(name)));
    child.parent_ = this;
    child.activeSelf_ = active;
    child.activeInHierarchy_ = active && activeInHierarchy_;
    requestLayout();
    return child;
}

void Node::setParent(Node& parent) {
    if (parent.isWithin(*this)) fail("{} cannot be moved under itself", path());
    parent.children_.push_back(detach());
    parent_ = &parent;
    shapeChanged();
    updateActivity();
}

std::unique_ptr<Node> Node::detach() {
    auto& siblings = parent_->children_;
    const auto place = siblings.begin() + siblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    std::exchange(parent_, nullptr)->requestLayout();
    return self;
}

int Node::siblingIndex() const {
    if (!parent_) fail("the scene's root has no siblings");
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) -
                            siblings.begin());
}

void Node::setSiblingIndex(int index) {
    const int current = siblingIndex();
    const auto first = parent_->children_.begin();
    index = std::clamp(index, 0, parent_->childCount() - 1);
    if (index < current) std::rotate(first + index, first + current, first + current + 1);
    if (index > current) std::rotate(first + current, first + current + 1, first + index + 1);
    if (index != current) parent_->requestLayout();
}

void Node::moveToFront() {
    setSiblingIndex(std::numeric_limits<int>::max());
}

void Node::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    if (parent_) parent_->requestLayout();
    updateActivity();
}

// The flags settle first, so that every hook sees the whole subtree in its new state.
void Node::updateActivity() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    std::vector<Component*> affected;
    spreadActivity(active, affected);
    SceneState::get().applyActivity(affected);
}

void Node::spreadActivity(bool active, std::vector<Component*>& affected) {
    activeInHierarchy_ = active;
    for (const auto& component : components_) affected.push_back(component.get());
    for (const auto& child : children_)
        if (child->activeSelf_) child->spreadActivity(active, affected);
}

void Node::destroy() {
    SceneState::get().destroyLater(*this);
}

Component& Node::attach(std::unique_ptr<Component> component) {
    Component* attached = components_.emplace_back(std::move(component)).get();
    attached->node_ = this;
    hearing_ |= 1u << std::min<size_t>(components_.size() - 1, lastHearingBit);
    if (activeInHierarchy_) SceneState::get().applyActivity({&attached, 1});
    return *attached;
}

void Node::failMissing(const std::type_info& type) const {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    fail("{} has no {}", path(), name ? name.get() : type.name());
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    invalidate();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    invalidate();
}

void Node::setScale(Vec2 scale) {
    scale_ = scale;
    invalidate();
}

Affine Node::localTransform() const {
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Affine::from(parent_ ? parent_->rect().at(anchor) + position_ : position_, rotation_, scale_);
}

void Node::setWorldPosition(Vec2 position) {
    if (!parent_) return setPosition(position);
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    setPosition(parent_->toLocal(position) - parent_->rect().at(anchor));
}

void Node::setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    shapeChanged();
}

void Node::setPivot(Vec2 pivot) {
    if (std::exchange(pivot_, pivot) != pivot) shapeChanged();
}

void Node::setSizeDelta(Vec2 size) {
    if (std::exchange(sizeDelta_, size) != size) shapeChanged();
}

void Node::stretch(Insets margins) {
    const Rect inner = margins.shrink({});
    setAnchors(Vec2(0), Vec2(1));
    setSizeDelta(inner.size());
    setPosition(inner.at(pivot_));
}

void Node::copyRectFrom(const Node& other) {
    setAnchors(other.anchorMin_, other.anchorMax_);
    setPivot(other.pivot_);
    setSizeDelta(other.sizeDelta_);
    setPosition(other.position_);
}

// A stale node has only stale descendants, so the walk can stop at the first one.
void Node::invalidate() {
    if (std::exchange(stale_, true)) return;
    for (std::uint32_t bits = hearing_; bits; bits &= bits - 1) {
        const size_t bit = std::countr_zero(bits), end = bit == lastHearingBit ? components_.size() : bit + 1;
        bool heard = false;
        for (size_t i = bit; i < end; ++i) {
            Component& component = *components_[i];
            if (component.deafToMoves_) continue;
            component.onMoved();
            heard |= !component.deafToMoves_;
        }
        if (!heard) hearing_ &= ~(1u << bit);
    }
    for (const auto& child : children_) child->invalidate();
}

void Node::refresh() const {
    world_ = parent_ ? parent_->worldTransform() * localTransform() : localTransform();
    size_ = parent_ ? sizeDelta_ + parent_->size() * (anchorMax_ - anchorMin_) : sizeDelta_;
    stale_ = false;
}

void Node::shapeChanged() {
    invalidate();
    if (parent_) parent_->requestLayout();
    requestLayoutOfStretched();
}

void Node::requestLayout() {
    for (const auto& component : components_) component->requestLayout();
}

void Node::requestLayoutOfStretched() {
    requestLayout();
    for (const auto& child : children_)
        if (child->anchorMin_ != child->anchorMax_) child->requestLayoutOfStretched();
}

} // namespace qv
