/*
 * Shows a grade's name and colour, both taken from GunSystem, on a text label that is looked up
 * when first needed; without a label nothing happens.
 */
#include "game/ui/grade_badge.h"

#include "engine/ui/text.h"
#include "game/guns/gun_system.h"

namespace qv {

REGISTER_COMPONENT(GradeBadge)

void GradeBadge::Set(int grade) {
    if (!label) label = node().findInChildren<Text>();
    if (!label) return;
    label->setText(GunSystem::GradeName(grade));
    label->color = GunSystem::Badge_Degree_Color_return(grade);
    setActive(label, true);
}

} // namespace qv
