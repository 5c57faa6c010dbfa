#pragma once

#include "game/merge/merge_grid.h"

namespace qv {

class Image;
class Text;

// A fish cannot be carried out of its tank.
class Fish_Item final : public MergeCard {
    void dress() override;
    void tapped() override;
    Vec2 confine(Vec2 position) const override;

    Ref<Image> FusionAlert_img;
    FIELDS_WITH(MergeCard, FusionAlert_img)
};

// The tank on screen. Fish of the top grade swap without a word.
class Fish_Tank final : public MergeGrid {
public:
    Fish_Tank() : MergeGrid(SwapRule::Displace) {}

    void ReloadList() override;

private:
    SavedArray<int>& places() const override;
    bool mayMerge(int place) const override;
    void merge(int from, int into) override;
    void warn(std::string_view) const override {}
    void UpdateCountText();

    Ref<Text> Count_txt;
    FIELDS_WITH(MergeGrid, Count_txt)
};

} // namespace qv
