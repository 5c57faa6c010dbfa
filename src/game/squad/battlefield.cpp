/*
 * Measures places against the road and the camera's view, and answers questions about the current
 * battle by asking the page router and the managers. It keeps no state: each call reads the live
 * objects, and a missing manager gives a false or empty answer.
 */
#include "game/squad/battlefield.h"

#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"
#include "game/modes/boss_manager.h"
#include "game/modes/monster_manager.h"
#include "game/ui/page_router.h"

namespace qv {

void dropOutward(Vec2& velocity, Vec2 outward) {
    // The max leaves inward motion alone: with outward (0, 1), a velocity of (3, 2) becomes (3,
    // 0), while (3, -2) stays.
    velocity -= outward * std::max(dot(velocity, outward), 0.f);
}

float RoadStretch::excess(Vec2 point) const {
    const float progress = axis.progress(point);
    // The signed distance past the nearer bound: on a stretch from 0 to 10, progress 12 gives 2
    // and -3 gives -3. A limit below the floor is raised to it, since std::clamp needs ordered
    // bounds.
    const float beyond = progress - std::clamp(progress, floor, std::max(floor, limit));
    // A body put back on the bound can land a hair outside through rounding. Ignoring a millionth
    // of the progress keeps it from being held again.
    return std::abs(beyond) > 1e-6f * std::abs(progress) ? beyond : 0;
}

Vec2 RoadStretch::hold(Body& body) const {
    const float beyond = excess(body.position());
    if (beyond == 0) return Vec2(0);
    body.setPosition(body.position() - axis.up * beyond);
    const Vec2 outward = beyond > 0 ? axis.up : -axis.up;
    dropOutward(body.velocity, outward);
    return outward;
}

UI_type Battlefield::page() {
    return PageRouter::CurrentType;
}

bool Battlefield::isFlatMap() {
    return page() == UI_type::Boss || page() == UI_type::Monster;
}

bool Battlefield::inPlay() {
    return Gamemanager::is_gaming;
}

bool Battlefield::inMineRound() {
    return Boulder_manager::instance && Boulder_manager::instance->MineMode();
}

bool Battlefield::unitsPanicking() {
    if (page() == UI_type::Boss)
        return Boss_manager::instance() && Boss_manager::instance()->UnitsPanicking();
    return page() == UI_type::Monster && Monster_manager::instance() &&
           Monster_manager::instance()->UnitsPanicking();
}

std::optional<RoadAxis> Battlefield::roadAxis() {
    const Boulder_manager* road = Boulder_manager::instance;
    if (!road || isFlatMap()) return std::nullopt;
    const Vec2 roll = road->RollDir();
    // A roll this short has no direction to normalize. Up the road is the reverse of the roll.
    if (lengthSquared(roll) < 0.0001f) return std::nullopt;
    return RoadAxis{road->BasePos(), -normalized(roll)};
}

std::optional<float> Battlefield::roadEndInView() {
    const auto axis = roadAxis();
    const Camera* camera = Camera::main();
    if (!axis || !camera) return std::nullopt;
    const Rect view = camera->worldRect();
    float end = std::numeric_limits<float>::infinity();
    // Takes the distance to the view edge the road heads for on each axis, and keeps the shorter.
    // With a view from (-10, -5) to (10, 5), base (0, -4) and up (0.6, 0.8), x gives about 16.7
    // and y gives 11.25, so the result is 11.25. A component near zero is skipped, as it would
    // divide by almost nothing.
    for (int i : {0, 1})
        if (const float step = axis->up[i]; std::abs(step) > 0.0001f)
            end = std::min(end, ((step > 0 ? view.max[i] : view.min[i]) - axis->base[i]) / step);
    return end;
}

bool Battlefield::IsOnScreen(Vec2 point, float margin) {
    const Camera* camera = Camera::main();
    if (!camera) return true;
    const Rect view = camera->worldRect();
    return Rect{view.at(Vec2(-margin)), view.at(Vec2(1 + margin))}.contains(point);
}

} // namespace qv
