#pragma once

#include "engine/scene/component.h"

namespace qv {

// The engine's own side of the scene: the roots, and who is due for which hook. Games use scene.h.
class SceneState {
public:
    static SceneState& get();

    Node sceneRoot{"Scene"}, lastingRoot{"Lasting"};
    // By kind: see Scene::single.
    std::vector<Ref<Component>> singles;

    // Brings each component's hooks in line with its flags.
    void applyActivity(std::span<Component* const> components);
    void enlist(Component& component, Component::Phase phase);
    void destroyLater(Node& node);

    void runFixedSteps();
    void runUpdates();
    void runLateUpdates();
    void runEndOfFrame();
    void runLayouts();
    void notifyFocus(bool focused);
    void notifyPause(bool paused);
    void destroyPending();

private:
    SceneState();

    void enable(Component& component);
    void runStarts();
    void runPhase(Component::Phase phase, void (Component::*hook)());
    void notifyAll(void (Component::*hook)(bool), bool value);
    void destroyNow(Node& node);

    std::vector<Ref<Component>> phases_[Component::PhaseCount], unstarted_;
    std::vector<Ref<Node>> doomed_;
};

} // namespace qv
