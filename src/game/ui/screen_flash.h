#pragma once

#include "engine/ui/image.h"

namespace qv {

// Covers the screen with a colour, holds it and fades it out, on real time. An order of 0 is
// UIOrder::ScreenFlash; with an outTime of 0 the colour stays until Clear.
class ScreenFlash final : public Component {
public:
    // Discs grow from `viewport`, (0, 0) being the bottom left of the screen and (1, 1) the top right.
    static void Burst(Color color, Vec2 viewport, float expandTime, float holdTime, float outTime,
                      int ringCount, float ringAlpha, float ringStagger, float maxAlpha, int order = 0);
    static void BurstWhite(Vec2 viewport, float expandTime, float holdTime, float outTime, int ringCount = 8,
                           float ringAlpha = 0.3f, float ringStagger = 0.035f, float maxAlpha = 1,
                           int order = 0);
    static float BurstCoverTime(float expandTime, int ringCount, float ringStagger);
    static void Play(Color color, float inTime, float holdTime, float outTime, float maxAlpha = 1,
                     int order = 0);
    static void White(float inTime, float holdTime, float outTime, float maxAlpha = 1, int order = 0);
    static void Clear();

private:
    struct Cover {
        float holdTime, outTime, alpha;
    };

    static ScreenFlash& begin(Color color, int order);
    void placeRings(int count, Vec2 viewport, float alpha);
    void hideRings();
    Step burst(int ringCount, float expandTime, float stagger, Cover cover);
    Step fadeIn(float inTime, Cover cover);
    Step holdAndFade(Cover cover);

    static inline Ref<ScreenFlash> _instance;
    Ref<Image> panel_;
    std::vector<Ref<Image>> rings_;
    StepHandle flashing_;
};

} // namespace qv
