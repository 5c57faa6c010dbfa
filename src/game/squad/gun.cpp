/*
 * Dresses a unit's gun for its number and info, picks the muzzle of each shot and emits the flash.
 */
#include "game/squad/gun.h"

#include "base/random.h"
#include "game/guns/gun_system.h"
#include "game/squad/gun_assets.h"

namespace qv {

REGISTER_COMPONENT(Gun)

void Gun::dress(int gunNum, const Gun_Info& info) {
    if (const Sprite sprite = GunSystem::GetGunSprite(gunNum)) spriteRenderer->sprite = sprite;
    muzzles_ = info.ExtraMuzzles;
    // GetFirePosition indexes the list without a check, so it must hold at least one muzzle.
    if (muzzles_.empty()) muzzles_.push_back(info.Muzzle);

    const int grade = GunSystem::GradeOf(gunNum);
    // Set even for grade 0, whose sparkle is then switched off.
    Degree_particle->color = GunSystem::Fx_Degree_Color_return(grade);
    Degree_particle->rate = sparklesPerGrade * static_cast<float>(grade);
    Degree_particle->node().setActive(grade > 0);
}

Vec2 Gun::GetFirePosition() const {
    const int count = static_cast<int>(muzzles_.size());
    return node().toWorld(muzzles_[count > 1 ? Random::range(0, count) : 0]);
}

void Gun::flash(Vec2 muzzle) {
    Shoot_particle->emitAt(muzzle, 1);
}

} // namespace qv
