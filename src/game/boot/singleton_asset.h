#pragma once

#include "game/boot/config_element.h"

#include <memory>

namespace qv {

class ILoader {
public:
    virtual ~ILoader() = default;
    // Runs once, right after the asset is read.
    virtual void Load() {}
};

// Read-only configuration, loaded once at boot from the XML asset at `T::address`. The root's attributes go
// to T's FIELDS; each child element goes to `T::read(const ConfigElement&)`.
template <class T>
class SingletonAsset : public ILoader {
public:
    // An asset that cannot be read is not stored; one whose Load throws stays, as far as it got.
    static void Create() { Create(ConfigElement::load(T::address)); }

    static void Create(const ConfigElement& root) {
        auto asset = std::make_unique<T>();
        root.bind(*asset);
        for (const ConfigElement& child : root.children) asset->read(child);
        s_Instance = std::move(asset);
        s_Instance->Load();
    }

    // Null before Create.
    static T* Instance() { return s_Instance.get(); }
    static bool IsCreate() { return s_Instance != nullptr; }

    void read(const ConfigElement& child) { child.failUnknown(); }

private:
    static inline std::unique_ptr<T> s_Instance;
};

} // namespace qv
