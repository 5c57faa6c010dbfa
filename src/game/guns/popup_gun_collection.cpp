#include "game/guns/popup_gun_collection.h"

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/boot/game_root.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_gun_info.h"

namespace qv {

REGISTER_COMPONENT(Gun_Item_Collection)
REGISTER_COMPONENT(PopupGunCollection)

void Gun_Item_Collection::Reload(int gunNum) {
    GunNum = gunNum;
    const bool locked = !GameRoot::Instance().gunSystem().Gun_Collect().valueOr(gunNum, false);
    showItem(node(), gunLook(gunNum));
    setActive(Locked_obj, locked);
    Gun_img->flash = lockedColor.withAlpha(locked ? lockedColor.a : 0);
}

void Gun_Item_Collection::Touch() {
    PopupGunInfo::Show(GunNum);
}

void PopupGunCollection::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    size_t used = 0;
    Node* column = nullptr;
    for (int gun = 0; gun < std::ssize(Gun_Item_list); ++gun) {
        Gun_Item_Collection& card = *Gun_Item_list[gun];
        card.node().setActive(isKnownGun(gun));
        if (!isKnownGun(gun)) continue;
        if (!column || GunSystem::GradeOf(gun) != GunSystem::GradeOf(gun - 1)) column = &openColumn(used++);
        card.Reload(gun);
        card.node().setParent(*column);
        card.node().setSizeDelta(cellSize);
    }
    for (size_t index = used; index < _columns.size(); ++index) _columns[index]->setActive(false);
}

Node& PopupGunCollection::openColumn(size_t index) {
    if (index == _columns.size()) {
        Column& layout = _scroll->content->addChild("Col").add<Column>();
        layout.spacing = Vec2(cellSpacing);
        layout.fitWidth = layout.fitHeight = true;
        _columns.emplace_back(&layout.node());
    }
    _columns[index]->setActive(true);
    return *_columns[index];
}

} // namespace qv
