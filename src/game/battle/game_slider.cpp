/*
 * Shows a stage as a row of holes, one to a level, spread evenly about the gauge's local zero, and
 * the round's progress as fills and a percentage. Stage_Reload measures the authored spacing
 * before it first moves a hole, because moving them overwrites it.
 */
#include "game/battle/game_slider.h"

#include "base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/boulder_wave_table.h"

namespace qv {

REGISTER_COMPONENT(GameSlider)

void GameSlider::Stage_Reload(int Stage, int Lv, int MaxValue) {
    const int holes = static_cast<int>(Hole_imgs.size());
    // Kept between 1 and the number of holes, so that the level below always picks a hole if there
    // is one.
    const int count = std::clamp(BoulderWaveTable::LevelCountOf(Stage), 1, std::max(holes, 1));
    const int level = std::clamp(Lv, 0, count - 1);
    Stage_txt->setText(formatText("Stage {0}-{1}", Stage + 1LL, level + 1));
    // The value packs stage and level in one number, both from 0: 23 reads as "Max Stage 3-4".
    if (MaxStage_txt)
        MaxStage_txt->setText(formatText("Max Stage {0}-{1}", MaxValue / 10 + 1, MaxValue % 10 + 1));

    CacheLayout();
    const float gap = holeGap_.value_or(0), span = gap * static_cast<float>(count - 1);
    if (holeGap_) node().setSizeDelta({span + sliderPad_, node().sizeDelta().y});
    for (int i = 0; i < holes; ++i) {
        // Three levels with a gap of 40 give -40, 0 and 40.
        const float x = gap * static_cast<float>(i) - span / 2;
        Place(Hole_imgs[i], i < count, x);
        if (i < std::ssize(Hole_BG_imgs)) Place(Hole_BG_imgs[i], i < count, x);
        Hole_imgs[i]->color = Hole_Color.at(i < level ? 2 : i == level ? 1 : 0);
    }
    // The second of three levels fills half. A single level counts as full, which also avoids
    // dividing by zero.
    Stage_Fill->setFraction(count < 2 ? 1 : static_cast<float>(level) / static_cast<float>(count - 1));
    // Comes after the holes are placed, since it copies the current one's position.
    Player_Icon_trans->setWorldPosition(Hole_imgs.at(level)->node().worldPosition());
}

void GameSlider::Value_Reload(float value) {
    Value_Fill->setFraction(value);
    Value_txt->setText(formatText("{0}%", saturate(value * 100)));
}

void GameSlider::Time_Reload(float value) {
    if (Time_Fill) Time_Fill->fillAmount = value;
}

void GameSlider::CacheLayout() {
    // Measured only once, and only with two holes or more; without a gap the holes keep their
    // places.
    if (holeGap_ || Hole_imgs.size() < 2) return;
    const float span = Hole_imgs.back()->node().position().x - Hole_imgs.front()->node().position().x;
    if (span <= 0) return;
    holeGap_ = span / static_cast<float>(Hole_imgs.size() - 1);
    sliderPad_ = node().sizeDelta().x - span;
}

void GameSlider::Place(Image* img, bool use, float x) const {
    setActive(img, use);
    if (img && use && holeGap_) img->node().setPosition({x, img->node().position().y});
}

} // namespace qv
