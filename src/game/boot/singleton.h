#pragma once

#include "engine/scene/scene.h"

namespace qv {

// A component of which there is one, kept across scenes on a node named `T::nodeName`.
template <class T>
class Singleton : public Component {
public:
    // Found by its node's name, or made, on first use.
    static T& Instance() {
        if (instance_) return *instance_;
        Node* node = Scene::lastingRoot().find(T::nodeName);
        if (!node) node = Scene::root().find(T::nodeName);
        if (!node) node = &Scene::lastingRoot().addChild(T::nodeName);
        instance_ = &node->getOrAdd<T>();
        return *instance_;
    }

    // Finds and makes nothing.
    static T* GetInstance() { return instance_; }

    static void Destroy() {
        if (T* stored = std::exchange(instance_, nullptr)) stored->node().destroy();
    }

protected:
    void onCreate() override {
        if (node().parent() != &Scene::lastingRoot()) node().setParent(Scene::lastingRoot());
    }

    static inline Ref<T> instance_;
};

} // namespace qv
