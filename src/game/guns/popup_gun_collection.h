#pragma once

#include "engine/assets/sprite.h"
#include "game/ui/ui_base.h"

namespace qv {

class Image;
class ScrollView;

// A card of the collection book. A gun that has not been collected is only a silhouette.
class Gun_Item_Collection final : public Component {
public:
    int GunNum = -1;

    void Reload(int gunNum);
    void Touch();

private:
    Ref<Node> Locked_obj;
    Ref<Image> Gun_img;
    Color lockedColor;
    FIELDS(Locked_obj, Gun_img, lockedColor, Touch)
};

// Every gun, in a column for each run of one grade and a row for each type.
class PopupGunCollection final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupGunCollection";

    void OnShowBefore() override;

private:
    Node& openColumn(size_t index);
    Node& gap(size_t column, int row);

    std::vector<Ref<Gun_Item_Collection>> Gun_Item_list;
    Vec2 cellSize{210, 150};
    float cellSpacing = 12;
    Sprite gapSprite;
    // A gap says that its grade has no gun of its row's type, so that it does not read as one missing.
    Color gapColor, gapTextColor;
    Ref<ScrollView> _scroll;
    FIELDS_WITH(CommonUIBase, Gun_Item_list, cellSize, cellSpacing, gapSprite, gapColor, gapTextColor,
                _scroll)

    std::vector<Ref<Node>> _columns;
    std::vector<std::vector<Ref<Node>>> _gaps;
};

} // namespace qv
