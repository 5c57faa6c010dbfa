/*
 * Copies an ItemLook into whichever images, labels and badge the layout has set, and skips the
 * rest.
 */
#include "game/merge/item_face.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/guns/gun_system.h"
#include "game/ui/grade_badge.h"

namespace qv {

REGISTER_COMPONENT(ItemFace)

void ItemFace::show(const ItemLook& look) {
    const auto tint = [color = GunSystem::Degree_Color_return(look.grade)](Image* image) {
        // The grade gives the colour, but each image keeps its own alpha.
        if (image) image->color = color.withAlpha(image->color.a);
    };
    tint(Panel_img);
    for (Image* accent : accents) tint(accent);
    // For a sprite named "Sword" this looks up "Sword_Closeup", and the plain sprite serves when
    // there is none.
    const Sprite sharper = closeup && look.sprite ? Sprite::find(look.sprite->name + "_Closeup") : Sprite();
    for (Image* picture : {Item_img.get(), Shadow_img.get()})
        if (picture) picture->sprite = sharper ? sharper : look.sprite;
    if (Degree_badge) Degree_badge->Set(look.grade);
    if (Name_txt) Name_txt->setText(look.name);
    if (Type_txt) Type_txt->setText(look.type);
}

} // namespace qv
