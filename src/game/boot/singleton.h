#pragma once

#include "engine/scene/scene.h"

namespace qv {

// A component of which there is one, kept across scenes on a node named `T::nodeName`. The scene holds
// the handle (Scene::single), so that a new run finds none left from the last.
template <class T>
class Singleton : public Component {
public:
    // Found by its node's name, or made, on first use.
    static T& Instance() {
        if (T* stored = GetInstance()) return *stored;
        Node* node = Scene::lastingRoot().find(T::nodeName);
        if (!node) node = Scene::root().find(T::nodeName);
        if (!node) node = &Scene::lastingRoot().addChild(T::nodeName);
        T& found = node->getOrAdd<T>();
        Scene::setSingle(&found);
        return found;
    }

    // Finds and makes nothing.
    static T* GetInstance() { return Scene::single<T>(); }

    static void Destroy() {
        if (T* stored = GetInstance()) {
            Scene::setSingle<T>(nullptr);
            stored->node().destroy();
        }
    }

protected:
    void onCreate() override {
        Scene::setSingle(static_cast<T*>(this));
        if (node().parent() != &Scene::lastingRoot()) node().setParent(Scene::lastingRoot());
    }
};

} // namespace qv
