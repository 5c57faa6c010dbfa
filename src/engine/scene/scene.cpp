#include "engine/scene/scene.h"

#include "engine/assets/assets.h"
#include "engine/scene/blueprint.h"
#include "engine/scene/scene_state.h"

namespace qv {

void parseField(Prefab& value, std::string_view text, FieldContext&) {
    if (!text.empty() && !Assets::exists(text)) fail("no asset has the address '{}'", text);
    value.address = text;
}

Node& instantiateInactive(std::string_view address, Node& parent) {
    return Blueprint::at(address).build(parent);
}

Node& instantiate(std::string_view address, Node& parent) {
    const Blueprint& blueprint = Blueprint::at(address);
    Node& node = blueprint.build(parent);
    node.setActive(blueprint.startsActive());
    return node;
}

Node& Scene::root() {
    return SceneState::get().sceneRoot;
}

Node& Scene::lastingRoot() {
    return SceneState::get().lastingRoot;
}

void Scene::load(std::string_view address) {
    const std::vector<Node*> old = root().children();
    Node& next = instantiateInactive(address, root());
    for (Node* node : old) {
        node->setActive(false);
        node->destroy();
    }
    next.setActive(true);
}

std::size_t Scene::singleKind() {
    static std::size_t kinds = 0;
    return kinds++;
}

Component* Scene::single(std::size_t kind) {
    const auto& singles = SceneState::get().singles;
    return kind < singles.size() ? singles[kind].get() : nullptr;
}

void Scene::setSingle(std::size_t kind, Component* component) {
    auto& singles = SceneState::get().singles;
    if (singles.size() <= kind) singles.resize(kind + 1);
    singles[kind] = component;
}

void Scene::layoutNow() {
    SceneState::get().runLayouts();
}

} // namespace qv
