/*
 * Hands out components made from layouts and recycles the pooled ones, keeping one Kind per label
 * in kinds_. Init fills that map, and a group must then be loaded before handOut gives out its
 * instances. A pooled instance moves between two lists: handOut takes it from free, or makes it,
 * and notes it in handedOut, and Destroy moves it back. Lookup by class matches the exact type; as
 * one class may have several labels, handedOut also tells which label an instance came from.
 */
#include "game/boot/preloader.h"

#include "engine/scene/blueprint.h"
#include "engine/scene/scene.h"

#include <boost/core/demangle.hpp>

namespace qv {
namespace {

std::string shortName(const std::type_info& type) {
    const std::string name = boost::core::demangle(type.name());
    // With no colon in the name, npos + 1 wraps to 0 and the whole name is kept; "qv::Widget"
    // gives "Widget".
    return name.substr(name.rfind(':') + 1);
}

bool holds(const std::vector<Ref<Component>>& instances, const Component& instance) {
    return std::ranges::count(instances, &instance, &Ref<Component>::get) > 0;
}

void destroyNodeOf(const Component* instance) {
    if (instance) instance->node().destroy();
}

} // namespace

std::vector<AssetPathAttribute>& AssetPathAttribute::declared() {
    static std::vector<AssetPathAttribute> all;
    return all;
}

void Preloader::Init(std::vector<AssetPathAttribute> declarations) {
    for (const AssetPathAttribute& declaration : declarations)
        if (!kinds_.emplace(declaration.label, Kind{declaration}).second)
            fail("the label {} is declared twice", declaration.label);
}

Step Preloader::LoadGroupAsync(PreloadGroup group) {
    try {
        for (const auto& [label, kind] : kinds_)
            if (kind.group == group) Blueprint::at(label);
    } catch (const Error& error) {
        logWarning("[Preloader] {}", error.what());
        co_return;
    }
    // Reached only when no layout of the group failed, so a failure marks none of them loaded. The
    // |= leaves the flags of other groups as they are.
    for (auto& [label, kind] : kinds_) kind.loaded |= kind.group == group;
}

void Preloader::UnloadGroup(PreloadGroup group) {
    for (auto& [label, kind] : kinds_) {
        // The order of the tests matters: a kind of another group is skipped before its flag is
        // cleared, while an unpooled kind of this group is marked unloaded but its living
        // instances stay.
        if (kind.group != group || !std::exchange(kind.loaded, false) || !kind.pooled) continue;
        std::ranges::for_each(std::exchange(kind.free, {}), destroyNodeOf);
        std::ranges::for_each(std::exchange(kind.handedOut, {}), destroyNodeOf);
    }
}

Component& Preloader::Instantiate(const std::type_info& type, Node* parent) {
    const std::vector<Kind*> kinds = kindsOf(type);
    if (kinds.size() > 1)
        fail("{} has multiple attributes and cannot be instantiated with only type", shortName(type));
    if (kinds.empty()) fail("{} doesn't have AssetPath attribute", shortName(type));
    return handOut(*kinds.front(), parent, false);
}

Component& Preloader::instantiateLabel(const std::string& label, Node* parent) {
    const auto found = kinds_.find(label);
    if (found == kinds_.end()) fail("{} doesn't have AssetPath attribute", label);
    // Remembered when the class has several labels, even if unpooled, since Destroy could not
    // otherwise tell which kind made the instance.
    return handOut(found->second, parent, kindsOf(*found->second.type).size() > 1);
}

void Preloader::Destroy(Component& instance) {
    std::vector<Kind*> kinds = kindsOf(typeid(instance));
    if (kinds.size() > 1) {
        std::erase_if(kinds, [&](const Kind* kind) { return !holds(kind->handedOut, instance); });
        if (kinds.empty())
            fail("Something went wrong while destroying {} of type {}", instance.node().name(),
                 shortName(typeid(instance)));
    }
    if (auto* handler = dynamic_cast<IPreloadedObjectEventHandler*>(&instance)) handler->OnPreloaderDestroy();

    Kind* kind = kinds.empty() ? nullptr : kinds.front();
    if (!kind || !kind->loaded || !kind->pooled) return instance.node().destroy();
    // An instance that is not on the list, such as one given back twice, must not enter free
    // again, or two callers could be handed the same object.
    if (!std::erase_if(kind->handedOut, [&](const auto& held) { return held.get() == &instance; })) return;
    instance.node().setActive(false);
    kind->free.emplace_back(&instance);
}

std::vector<Preloader::Kind*> Preloader::kindsOf(const std::type_info& type) {
    std::vector<Kind*> found;
    for (auto& [label, kind] : kinds_)
        if (*kind.type == type) found.push_back(&kind);
    return found;
}

Component& Preloader::handOut(Kind& kind, Node* parent, bool remember) {
    if (!kind.loaded) fail("no pool for {} (type:{})", kind.label, shortName(*kind.type));
    Node& home = parent ? *parent : Scene::root();
    Component& instance = kind.pooled ? kind.takeFree(home) : kind.make(home);
    if (kind.pooled || remember) {
        // Remembered instances of unpooled kinds are destroyed without leaving this list, so dead
        // references are dropped before the next one is added.
        std::erase_if(kind.handedOut, [](const auto& held) { return !held; });
        kind.handedOut.emplace_back(&instance);
    }
    instance.node().setActive(true);
    if (auto* handler = dynamic_cast<IPreloadedObjectEventHandler*>(&instance))
        handler->OnPreloaderInstantiate(kind.label);
    return instance;
}

Component& Preloader::Kind::make(Node& parent) const {
    Node& node = instantiateInactive(label, parent);
    for (const auto& component : node.components())
        if (const Component& candidate = *component; typeid(candidate) == *type) return *component;
    node.destroy();
    fail("{} doesn't have {} component", label, shortName(*type));
}

Component& Preloader::Kind::takeFree(Node& parent) {
    // The instance that has waited longest goes first. Entries that have died meanwhile are
    // skipped, and when none is left a new one is made.
    while (!free.empty()) {
        Component* instance = free.front();
        free.pop_front();
        if (!instance) continue;
        if (Node& node = instance->node(); node.parent() != &parent) {
            // Read before the change of parent and written back after it, so the node stays where
            // it was in the world.
            const Vec2 position = node.worldPosition();
            node.setParent(parent);
            node.setWorldPosition(position);
        }
        return *instance;
    }
    return make(parent);
}

} // namespace qv
