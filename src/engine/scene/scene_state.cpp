/*
 * Calls the hooks of the scene's components and takes nodes apart when they are due to go. Changes
 * of activity come in through applyActivity, which calls onCreate, onEnable and onDisable and puts
 * newly running components on the start queue and the phase lists. The run methods walk those
 * lists, and runPhase serves the start queue before its own hook. The lists hold Refs that may
 * have gone null, so an entry is tested when its turn comes. destroyLater only queues a node, and
 * destroyPending does the work.
 */
#include "engine/scene/scene_state.h"

namespace qv {
namespace {

// Layouts that keep resizing each other carry on in the next frame.
constexpr int maxLayoutRounds = 16;

template <class... Args>
void callHook(Component& component, void (Component::*hook)(Args...), Args... args) {
    // A throwing hook ends only itself: the loop that called it goes on with the next component.
    // The created_ and started_ flags are set before the call, so a failed onCreate or onStart is
    // not tried again.
    try {
        (component.*hook)(args...);
    } catch (const std::exception& error) {
        logError("{}: {}", component.node().path(), error.what());
    }
}

} // namespace

SceneState& SceneState::get() {
    // Never torn down by exit, when the statics that components use may be gone already.
    static SceneState& state = *new SceneState;
    return state;
}

SceneState::SceneState() {
    sceneRoot.activeInHierarchy_ = lastingRoot.activeInHierarchy_ = true;
}

// A hook may change any flag again, so each component is judged when its turn comes.
void SceneState::applyActivity(std::span<Component* const> components) {
    // Two passes, so that the onCreate calls of the whole batch come before its first onEnable.
    for (Component* component : components) {
        if (!component->node_->activeInHierarchy())
            component->stopAllSteps();
        else if (!std::exchange(component->created_, true))
            callHook(*component, &Component::onCreate);
    }
    for (Component* component : components) {
        // running_ is what the hooks were last told, so a component whose flags changed and
        // changed back gets no call.
        if (component->live() == component->running_) continue;
        component->running_ = component->live();
        if (component->running_) {
            enable(*component);
        } else {
            if (component->extras_) component->extras_->enabledSubscriptions.clear();
            callHook(*component, &Component::onDisable);
        }
    }
}

void SceneState::enable(Component& component) {
    // A component switched off and on before its start is queued twice; started_ lets only one
    // entry through in runStarts.
    if (!component.started_) unstarted_.emplace_back(&component);
    for (int phase = 0; phase < Component::PhaseCount; ++phase) enlist(component, Component::Phase(phase));
    callHook(component, &Component::onEnable);
}

void SceneState::enlist(Component& component, Component::Phase phase) {
    // A disabled component stays listed until runPhase sweeps it out. Without this test, enabling
    // it again before then would list it twice and run its hook twice.
    if (component.skips(phase) || component.listedFor(phase)) return;
    component.setListedFor(phase, true);
    phases_[phase].emplace_back(&component);
}

void SceneState::runStarts() {
    // By index, since onStart may enable further components, which join the end of the queue and
    // start in this same pass.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i];
        // A component that is not running now loses its place, but enable queues it again as long
        // as it has not started.
        if (component && component->running_ && !std::exchange(component->started_, true))
            callHook(*component, &Component::onStart);
    }
    unstarted_.clear();
}

void SceneState::runPhase(Component::Phase phase, void (Component::*hook)()) {
    runStarts();
    auto& list = phases_[phase];
    const auto wanted = [phase](Component* c) { return c && c->running_ && !c->skips(phase); };
    bool anyIdle = false;
    // The count is taken once, so components enlisted by a hook wait for the next run of the
    // phase. One that was listed already but enabled during this run may not have started; it is
    // passed over and kept.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i];
        if (!wanted(component))
            anyIdle = true;
        else if (component->started_)
            callHook(*component, hook);
    }
    if (!anyIdle) return;
    // Swept after the loop, since erasing within it would shift the indexes. Clearing the listed
    // flag lets enlist add the component again.
    std::erase_if(list, [&](Component* component) {
        if (component) component->setListedFor(phase, wanted(component));
        return !wanted(component);
    });
}

void SceneState::runFixedSteps() {
    runPhase(Component::FixedStep, &Component::onFixedStep);
}

void SceneState::runUpdates() {
    runPhase(Component::Update, &Component::onUpdate);
}

void SceneState::runLateUpdates() {
    runPhase(Component::LateUpdate, &Component::onLateUpdate);
}

void SceneState::runEndOfFrame() {
    runPhase(Component::EndOfFrame, &Component::onEndOfFrame);
}

// Latest first, which mostly means children before the parents that measure them.
void SceneState::runLayouts() {
    auto& queue = phases_[Component::Layout];
    for (int round = 0; round < maxLayoutRounds && !queue.empty(); ++round) {
        // Requests made during a round go to the emptied queue and form the next round. What is
        // left after the last round waits for the next call.
        const auto due = std::exchange(queue, {});
        for (auto next = due.rbegin(); next != due.rend(); ++next) {
            Component* component = *next;
            if (!component) continue;
            // Cleared before the hook, so that onLayout can enlist its own component again.
            component->setListedFor(Component::Layout, false);
            if (component->running_) callHook(*component, &Component::onLayout);
        }
    }
}

void SceneState::notifyFocus(bool focused) {
    notifyAll(&Component::onFocus, focused);
}

void SceneState::notifyPause(bool paused) {
    notifyAll(&Component::onPause, paused);
}

void SceneState::notifyAll(void (Component::*hook)(bool), bool value) {
    for (Node* root : {&lastingRoot, &sceneRoot})
        for (Component* component : root->allInChildren<Component>())
            if (component->running_) callHook(*component, hook, value);
}

void SceneState::destroyLater(Node& node) {
    if (!node.parent()) fail("the scene's root cannot be destroyed");
    doomed_.emplace_back(&node);
}

void SceneState::destroyPending() {
    // By index, as an onDestroy hook may queue more nodes, which go in this same call. If a node
    // was queued twice, the first pass expires its Refs and the second entry reads as null.
    for (size_t i = 0; i < doomed_.size(); ++i)
        if (Node* node = doomed_[i]) destroyNow(*node);
    doomed_.clear();
}

void SceneState::destroyNow(Node& node) {
    node.setActive(false);
    // A component that was never created gets no onDestroy. The hooks run before any Ref expires,
    // so they can still reach their neighbours.
    for (Component* component : node.allInChildren<Component>())
        if (component->created_) callHook(*component, &Component::onDestroy);
    // Expired together, so that no destructor can reach a half-destroyed neighbour.
    for (Component* component : node.allInChildren<Component>()) {
        component->stopAllSteps();
        component->expireRefs();
    }
    for (std::vector<Node*> left{&node}; !left.empty();) {
        Node* next = left.back();
        left.pop_back();
        next->expireRefs();
        for (const auto& child : next->children_) left.push_back(child.get());
    }
    node.detach();
}

} // namespace qv
