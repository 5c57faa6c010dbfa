/*
 * Fills the merge grid with the fish in the save: cards are dressed from their grade, merges go
 * through FishSystem, and the count text follows each reload.
 */
#include "game/fish/fish_tank.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/fish/fish_look.h"
#include "game/fish/fish_system.h"
#include "game/fish/popup_fish_info.h"

namespace qv {

REGISTER_COMPONENT(Fish_Item)
REGISTER_COMPONENT(Fish_Tank)

void Fish_Item::dress() {
    const ItemLook look = fishLook(item());
    showItem(node(), look);
    FusionAlert_img->sprite = look.sprite;
}

void Fish_Item::tapped() {
    PopupFishInfo::Show(item());
}

Vec2 Fish_Item::confine(Vec2 position) const {
    // Half the free room, to either side of zero: in a tank 600 wide, a card 100 wide at scale 1.2
    // stays within -240 to 240. A card larger than the tank gets 0, since clamp needs its lower
    // bound below the upper.
    const Vec2 room = (node().parent()->size() - node().size() * node().scale().x) / 2.f;
    const auto within = [](float value, float limit) {
        return limit > 0 ? std::clamp(value, -limit, limit) : 0;
    };
    return {within(position.x, room.x), within(position.y, room.y)};
}

void Fish_Tank::ReloadList() {
    MergeGrid::ReloadList();
    UpdateCountText();
}

void Fish_Tank::UpdateCountText() {
    const int count = GameRoot::Instance().fishSystem().FishCount();
    Count_txt->setText(formatText("{0}<size=30>/{1}", count, FishSystem::MAX_FISH));
}

SavedArray<int>& Fish_Tank::places() const {
    return FishSystem::Inventory();
}

bool Fish_Tank::mayMerge(int place) const {
    return places()[place] < FishSystem::MAX_GRADE();
}

void Fish_Tank::merge(int from, int into) {
    const bool merged = GameRoot::Instance().fishSystem().TryFusion(from, into) != -1;
    ReloadList();
    if (merged) showMergedCard(into);
}

} // namespace qv
