#pragma once

#include "engine/scene/component.h"

namespace qv {

class Image;
class ProgressBar;
class Text;

// The stage gauge: the stage's name, a hole for each of its levels, and the round's progress.
class GameSlider : public Component {
public:
    Ref<ProgressBar> Stage_Fill, Value_Fill;
    Ref<Image> Time_Fill;
    Ref<Text> Stage_txt, Value_txt, MaxStage_txt;
    Ref<Node> Player_Icon_trans;
    // Evenly spaced, from the left; the gauge shrinks to those that the stage uses.
    std::vector<Ref<Image>> Hole_imgs, Hole_BG_imgs;
    // For the coming, the current and the passed levels.
    std::vector<Color> Hole_Color;

    // Stage and level count from 0.
    void Stage_Reload(int Stage, int Lv, int MaxValue);
    void Value_Reload(float value);
    void Time_Reload(float value);

private:
    void CacheLayout();
    void Place(Image* img, bool use, float x) const;

    std::optional<float> holeGap_;
    float sliderPad_ = 0;

    FIELDS(Stage_Fill, Value_Fill, Time_Fill, Stage_txt, Value_txt, MaxStage_txt, Player_Icon_trans,
           Hole_imgs, Hole_Color, Hole_BG_imgs)
};

} // namespace qv
