#include "engine/scene/node.h"

#include "engine/scene/scene_state.h"

#include <bit>
#include <cstring>
#include <cxxabi.h>

namespace qv {
namespace {

constexpr int lastHearingBit = 15;

std::uint16_t hearingBit(size_t index) {
    return static_cast<std::uint16_t>(1u << std::min<size_t>(index, lastHearingBit));
}

// The bodies under one parent are shown one after another, so its inverse is kept while its transform is the
// same to the bit.
const Affine& inverseOf(const Affine& transform) {
    thread_local Affine placed{Vec2(0), Vec2(0), Vec2(0)}, inverse = placed.inverse();
    if (std::memcmp(&transform, &placed, sizeof transform) != 0) {
        placed = transform;
        inverse = transform.inverse();
    }
    return inverse;
}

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
    if (hearing_) {
        parent.markHearingChild(parent.childCount() - 1, true);
        parent.countHearing(static_cast<int>(hearing_));
    }
    shapeChanged();
    updateActivity();
}

std::unique_ptr<Node> Node::detach() {
    auto& siblings = parent_->children_;
    const int index = siblingIndex();
    std::unique_ptr<Node> self = std::move(siblings[index]);
    siblings.erase(siblings.begin() + index);
    // The later siblings' bits move down one; the shared bit stays as it was.
    if (index < lastHearingBit) {
        const std::uint32_t below = (1u << index) - 1, shared = 1u << lastHearingBit,
                            mask = parent_->hearingChildren_;
        parent_->hearingChildren_ =
            static_cast<std::uint16_t>((mask & below) | (mask >> 1 & ~below) | (mask & shared));
    }
    if (hearing_) parent_->countHearing(-static_cast<int>(hearing_));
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
    if (index == current) return;
    parent_->hearingChildren_ = 0;
    for (int i = 0; i < parent_->childCount(); ++i)
        if (parent_->children_[i]->hearing_) parent_->markHearingChild(i, true);
    parent_->requestLayout();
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
    if (attached->hearsMoves_) {
        hearingComponents_ |= hearingBit(components_.size() - 1);
        countHearing(1);
    }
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
    changed();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    changed();
}

void Node::setScale(Vec2 scale) {
    scale_ = scale;
    changed();
}

Affine Node::localTransform() const {
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Affine::from(parent_ ? parent_->rect().at(anchor) + position_ : position_, rotation_, scale_);
}

Vec2 Node::localPositionFor(Vec2 world) const {
    if (!parent_) return world;
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return inverseOf(parent_->worldTransform()).point(world) - parent_->rect().at(anchor);
}

void Node::setWorldPosition(Vec2 position) {
    setPosition(localPositionFor(position));
}

void Node::setWorldPositionUntold(Vec2 position) {
    position_ = localPositionFor(position);
    markStale();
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

void Node::changed() {
    markStale();
    if (heard_) tellMoved();
}

void Node::markStale() {
    if (stale_) return;
    stale_ = true;
    for (const auto& child : children_) child->markStale();
}

// A component attached while a move is told may miss it; it hears the later ones.
void Node::tellMoved() {
    const size_t componentCount = components_.size();
    for (std::uint32_t bits = hearingComponents_; bits; bits &= bits - 1) {
        const size_t bit = std::countr_zero(bits);
        if (bit < lastHearingBit) {
            components_[bit]->onMoved();
            continue;
        }
        for (size_t i = bit; i < componentCount; ++i)
            if (components_[i]->hearsMoves_) components_[i]->onMoved();
    }
    for (std::uint32_t bits = hearingChildren_; bits; bits &= bits - 1) {
        const size_t bit = std::countr_zero(bits), end = bit == lastHearingBit ? children_.size() : bit + 1;
        for (size_t i = bit; i < end && i < children_.size(); ++i)
            if (Node& child = *children_[i]; child.hearing_) child.tellMoved();
    }
}

// A subtree that starts or stops hearing sets or clears its bit in the parent's mask.
void Node::countHearing(int delta) {
    for (Node* node = this; node; node = node->parent_) {
        const bool heard = node->hearing_ != 0;
        node->hearing_ += delta;
        node->heard_ = node->hearing_ != 0;
        if (node->parent_ && heard != (node->hearing_ != 0))
            node->parent_->markHearingChild(node->siblingIndex(), !heard);
    }
}

void Node::markHearingChild(int index, bool hearing) {
    if (hearing)
        hearingChildren_ |= hearingBit(index);
    else if (index < lastHearingBit)
        hearingChildren_ &= static_cast<std::uint16_t>(~hearingBit(index));
}

// The parent is rebuilt first, so a node that is fresh has a path from the root that is too.
void Node::confirm() const {
    world_ = parent_ ? parent_->worldTransform() * localTransform() : localTransform();
    size_ = parent_ ? sizeDelta_ + parent_->size() * (anchorMax_ - anchorMin_) : sizeDelta_;
    stale_ = false;
}

void Node::shapeChanged() {
    changed();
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
