#include "engine/render/camera.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "support/game_test.h"

namespace qv {
namespace {

class ReadableBattle : public GameTest {
protected:
    // A text's glyphs as they are drawn now.
    static Rect placeOf(const DamageTextObject& text) {
        const Vec2 half(static_cast<float>(text.width) / 2, 0);
        return {text.placement.point(-half), text.placement.point(half + Vec2(0, text.height))};
    }
    static float area(const Rect& rect) { return rect.empty() ? 0 : rect.size().x * rect.size().y; }
};

// A full squad of the strongest guns at its top rate of fire: the numbers that have come to rest can be read,
// in the view.
TEST_F(ReadableBattle, AFullSquadAtTopRateLeavesEveryNumberReadable) {
    boot();
    play("squad 19\nguns 63 64 58 59 60 61 62 63 64 58 59 60 61 62 63 64 58 59 60\nstage 100 1\ncatch-up");
    int looks = 0, buried = 0, outside = 0;
    size_t most = 0;
    const Subscription watching = player().ticked.subscribe([&] {
        // Give or take the camera's shake.
        const Rect view = Insets{-1, -1, -1, -1}.shrink(Camera::main()->worldRect());
        std::vector<Rect> resting;
        for (const auto& text : DamageTextManager::Instance().liveTexts())
            if (Time::time() - text->startTime >= 0.3 * text->duration && text->alpha == 255)
                resting.push_back(placeOf(*text));
        most = std::max(most, resting.size());
        for (size_t i = 0; i < resting.size(); ++i) {
            float covered = 0;
            for (size_t j = 0; j < resting.size(); ++j)
                if (j != i) covered += area(resting[i].intersection(resting[j]));
            ++looks;
            buried += covered > 0.5f * area(resting[i]);
            outside += !view.contains(resting[i].min) || !view.contains(resting[i].max);
        }
    });
    player().wait(20);
    EXPECT_GT(looks, 1000);
    EXPECT_LT(buried, looks / 50) << looks;
    EXPECT_EQ(outside, 0);
    EXPECT_LE(most, 24u);
}

} // namespace
} // namespace qv
