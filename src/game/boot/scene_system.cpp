/*
 * Loads the game scene and later empties it; holdsScene_ makes an unload without a loaded scene
 * destroy nothing, though its callback still runs.
 */
#include "game/boot/scene_system.h"

#include "engine/scene/scene.h"

namespace qv {

Step SceneSystem::ChangeScene(SceneType type) {
    if (type != SceneType::Game) co_return;
    Scene::load("InGameScene");
    holdsScene_ = true;
}

void SceneSystem::UnloadScene(Callback callback) {
    if (std::exchange(holdsScene_, false)) {
        for (Node* node : Scene::root().children()) {
            node->setActive(false);
            node->destroy();
        }
    }
    runOnce(callback);
}

} // namespace qv
