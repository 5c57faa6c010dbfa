#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace qv {

class GradeBadge;
class Image;
class Text;

// What the player sees of a gun, a pet or a fish.
struct ItemLook {
    Sprite sprite;
    int grade = 0;
    std::string name, type;
};

// Dresses a card, a slot or a popup with an item. A layout sets only the parts that it has.
class ItemFace final : public Component {
public:
    void show(const ItemLook& look);

private:
    Ref<Image> Item_img, Shadow_img, Panel_img;
    // Glows and rays, which take the grade's colour like the panel.
    std::vector<Ref<Image>> accents;
    Ref<GradeBadge> Degree_badge;
    Ref<Text> Name_txt, Type_txt;
    // For a picture drawn well above its own size: takes the sharper twin, where the art has one.
    bool closeup = false;
    FIELDS(closeup, Item_img, Shadow_img, Panel_img, accents, Degree_badge, Name_txt, Type_txt)
};

// Dresses the node's own ItemFace.
inline void showItem(const Node& node, const ItemLook& look) {
    node.require<ItemFace>().show(look);
}

} // namespace qv
