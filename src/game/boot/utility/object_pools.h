#pragma once

#include "engine/scene/blueprint.h"
#include "engine/scene/scene.h"

#include <deque>

// Pools of scene objects. Each grows by one when it runs dry and hands out the oldest free instance first.
// Returning an instance only deactivates it.
namespace qv {

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T& Get() = 0;
    virtual void Return(T& obj) = 0;
};

template <class T>
class QueuePool : public IPool<T> {
public:
    T& Get() override {
        std::erase_if(free_, [](const Ref<T>& instance) { return !instance; });
        if (free_.empty()) grow();
        if (free_.empty()) fail("the pool cannot make an instance");
        T& instance = *free_.front();
        free_.pop_front();
        instance.node().setActive(true);
        return instance;
    }

    void Return(T& obj) override {
        obj.node().setActive(false);
        if (!std::ranges::count(free_, &obj, &Ref<T>::get)) free_.emplace_back(&obj);
    }

protected:
    virtual void grow() = 0;

    static void destroyAll(auto& instances) {
        for (T* instance : std::exchange(instances, {}))
            if (instance) instance->node().destroy();
    }

    std::deque<Ref<T>> free_;
};

// Builds copies of a compiled layout, which must outlive it. A copy without a T is destroyed.
template <class T>
class TemplatePool : public QueuePool<T> {
public:
    // A null parent is the scene.
    void Init(const Blueprint* original, Node* parent, int size) {
        original_ = original;
        parent_ = parent;
        Create(size);
    }

    void Create(int size) {
        for (int i = 0; original_ && i < size; ++i) {
            Node& copy = original_->build(parent_ ? *parent_ : Scene::root());
            if (T* instance = copy.get<T>()) {
                made_.emplace_back(instance);
                this->free_.emplace_back(instance);
            } else {
                copy.destroy();
            }
        }
    }

    // Destroys the instances that are handed out too.
    void Clear() {
        this->destroyAll(made_);
        this->free_.clear();
    }

private:
    void grow() override { Create(1); }

    const Blueprint* original_ = nullptr;
    Ref<Node> parent_;
    std::vector<Ref<T>> made_;
};

// The same, from a layout field.
template <class T>
class ObjectPool : public TemplatePool<T> {
public:
    void Init(const Prefab& assetRef, Node* parent, int size) {
        TemplatePool<T>::Init(assetRef ? &Blueprint::at(assetRef.address) : nullptr, parent, size);
    }
};

// Builds the layout at an address, in the scene, and forgets an instance while it is handed out.
template <class T>
class AddressedAssetPool : public QueuePool<T> {
public:
    bool isInit() const { return asset_ != nullptr; }

    void Init(std::string_view label) {
        if (!isInit()) asset_ = &Blueprint::at(label);
    }

    Step InitOverFrames(std::string label) {
        Init(label);
        co_return;
    }

    void Clear() {
        this->destroyAll(this->free_);
        asset_ = nullptr;
    }

private:
    void grow() override {
        if (!isInit()) fail("tried to get from pool before init completed");
        this->free_.emplace_back(&asset_->build(Scene::root()).template require<T>());
    }

    const Blueprint* asset_ = nullptr;
};

} // namespace qv
