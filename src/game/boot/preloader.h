#pragma once

#include "engine/scene/component.h"

#include <deque>
#include <map>

namespace qv {

enum class PreloadGroup { Essential, Global, InGame };

// Says which layout makes a component class. See ASSET_PATH.
struct AssetPathAttribute {
    std::string label;
    bool pooled = false;
    PreloadGroup group = PreloadGroup::Global;
    const std::type_info* type = nullptr;

    static std::vector<AssetPathAttribute>& declared();
};

// Optional, for a declared class.
class IPreloadedObjectEventHandler {
public:
    virtual ~IPreloadedObjectEventHandler() = default;
    virtual void OnPreloaderInstantiate(const std::string& label) = 0;
    virtual void OnPreloaderDestroy() = 0;
};

// Hands out instances of declared classes and takes them back, recycling those of a pooled class. Asking
// for a class that is not declared, or whose group is not loaded, throws Error.
class Preloader {
public:
    void Init(std::vector<AssetPathAttribute> declarations = AssetPathAttribute::declared());

    // A group that fails to load stays unloaded, and can be tried again.
    Step LoadGroupAsync(PreloadGroup group);
    Step LoadGroup(PreloadGroup group) { return LoadGroupAsync(group); }
    void UnloadGroup(PreloadGroup group);

    // A null parent is the scene.
    Component& Instantiate(const std::type_info& kind, Node* parent);

    template <class T>
    T& Instantiate(Node* parent) {
        return static_cast<T&>(Instantiate(typeid(T), parent));
    }

    // Null when the label's class is not a T.
    template <class T>
    T* Instantiate(const std::string& label, Node* parent) {
        return dynamic_cast<T*>(&instantiateLabel(label, parent));
    }

    // An instance of a class that is not declared is simply destroyed.
    void Destroy(Component& instance);

private:
    struct Kind : AssetPathAttribute {
        bool loaded = false;
        std::deque<Ref<Component>> free;
        // Kept for pooled classes and for those with several labels.
        std::vector<Ref<Component>> handedOut;

        Component& make(Node& parent) const;
        Component& takeFree(Node& parent);
    };

    std::vector<Kind*> kindsOf(const std::type_info& type);
    Component& instantiateLabel(const std::string& label, Node* parent);
    Component& handOut(Kind& kind, Node* parent, bool remember);

    std::map<std::string, Kind> kinds_;
};

} // namespace qv

#define QV_JOIN_NOW(a, b) a##b
#define QV_JOIN(a, b) QV_JOIN_NOW(a, b)

// Beside REGISTER_COMPONENT: ASSET_PATH(CurrencyEffect, "UI/Item/CurrencyEffect", true, Global);
#define ASSET_PATH(Type, label, pooled, group)                                                               \
    [[maybe_unused]] static const bool QV_JOIN(assetPath, __LINE__) =                                        \
        (::qv::AssetPathAttribute::declared().push_back(                                                     \
             {label, pooled, ::qv::PreloadGroup::group, &typeid(Type)}),                                     \
         true)
