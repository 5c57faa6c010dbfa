#include "engine/scene/component.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"

namespace qv {

// Swaps a screen's looks while a cat of the squad has no gun, so that the way back to the guns stands out.
class UnarmedAlert final : public Component {
    void onEnable() override { show(squadUnarmed()); }
    void onUpdate() override {
        if (const bool unarmed = squadUnarmed(); unarmed != shown_) show(unarmed);
    }

    static bool squadUnarmed() {
        return Unit_manager::instance && Unit_manager::instance->FirstUnarmedUnit();
    }

    void show(bool unarmed) {
        shown_ = unarmed;
        for (const auto& look : whenUnarmed) look->setActive(unarmed);
        for (const auto& look : whenArmed) look->setActive(!unarmed);
    }

    std::vector<Ref<Node>> whenUnarmed, whenArmed;
    FIELDS(whenUnarmed, whenArmed)

    bool shown_ = false;
};

REGISTER_COMPONENT(UnarmedAlert)

} // namespace qv
