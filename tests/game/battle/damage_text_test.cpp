/*
 * Checks which damage, critical and reward texts come to life, where they rest, when they end and
 * how they are drawn. Texts are shown either straight through the shared manager, by font type or
 * key, or through the game's spawn and hit functions, which add a cooldown per place. The tests
 * then read the manager's live list, in many cases after letting the player advance time to where
 * the texts have settled. Styles are shared objects, so a test that depends on a cover limit, an
 * icon or a gap sets it before showing its texts.
 */
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "game/battle/battle_test.h"
#include "game/battle/damage_text/damage_text_animation.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "game/battle/damage_text/damage_text_mesh.h"
#include "support/allocation_count.h"

namespace qv {
namespace {

class DamageTextTest : public BattleTest {
protected:
    static DamageTextManager& texts() { return DamageTextManager::Instance(); }
    static size_t liveCount() { return texts().liveTexts().size(); }
    // Gives the shared style itself, not a copy, so that a test's changes apply to the texts it
    // shows afterwards.
    static DamageTextAnimation& style(int fontType) {
        return *DamageTextAnimationSetting::instance->settings.at(fontType);
    }
    static DamageTextMesh& mesh(int fontType) {
        return DamageTextMeshManager::Instance().RequestDamageTextMesh(fontType, style(fontType));
    }
    // Takes the newest text from the end of the live list, so the manager must have kept the one
    // just asked for. The reference is only good while that text stays live.
    static const DamageTextObject& show(std::string_view content, Vec2 position = Vec2(0)) {
        texts().ShowDamageText(0, content, position);
        return *texts().liveTexts().back();
    }
};

TEST_F(DamageTextTest, TextsAreThrottledByCellAndEndInTime) {
    // With no limit on cover, the counts below depend on the cooldowns alone.
    for (DamageTextAnimation* each : DamageTextAnimationSetting::instance->settings)
        each->maxCover = std::numeric_limits<float>::infinity();
    const Gamemanager& scene = *Gamemanager::instance;
    // The wait further down ends halfway between the two cooldowns, which tells them apart only if
    // the critical one is shorter.
    ASSERT_LT(scene.CriticalTextCooldown, scene.DamageTextCooldown);
    // Places are given in cells. 0.49 and 0.29 share a cell while 0.51 lies in the next, so the
    // border is at the half and not at the whole number.
    const auto at = [&](float cells) { return Vec2(cells * scene.TextBucketSize, 0); };
    Gamemanager::Damage_Txt_Spawn("1", at(0.49f));
    Gamemanager::Critical_Txt_Spawn("2", at(0.29f));
    EXPECT_EQ(liveCount(), 1u);
    Gamemanager::Damage_Txt_Spawn("3", at(0.51f));
    // On the road the pay of a kill waits for no hit, only for another pay.
    Gamemanager::Money_Txt_Spawn("4", at(0.49f));
    // Held back by "4" in the same cell. The four live texts are "1", "3", "4" and the Dia one,
    // which does not wait for the money text.
    Gamemanager::Money_Txt_Spawn("5", at(0.3f));
    Gamemanager::Dia_Txt_Spawn(5, at(0.49f));
    EXPECT_EQ(liveCount(), 4u);

    // A critical hit gets through sooner than a plain one.
    player().wait((scene.CriticalTextCooldown + scene.DamageTextCooldown) / 2);
    // Still within the plain cooldown, so "6" is dropped and only "7" raises the count from 4 to
    // 5.
    Gamemanager::Damage_Txt_Spawn("6", at(0.3f));
    Gamemanager::Critical_Txt_Spawn("7", at(0.3f));
    EXPECT_EQ(liveCount(), 5u);
    player().wait(2);
    EXPECT_EQ(liveCount(), 0u);
    // A key without a style shows nothing and logs an error, which has to be taken here to be
    // compared.
    texts().ShowDamageText("heal", "6", battle().node());
    EXPECT_EQ(takeErrors(),
              std::vector<std::string>{"[DamageTextManager](ShowDamageText)Invalid key:[heal]"});
}

// The number of a hit is its damage, shown as a plain or a critical text wherever the cooldown lets one
// through.
TEST_F(DamageTextTest, AHitShowsItsDamageWhereTheCooldownAllows) {
    emptyRoad();
    Boulder& target = place(1'000'000, 0, 20);
    const Vexnum damage(12'345);
    // Hits twice at one place and moment, so the cooldown lets one text through, then shows the
    // expected text directly and compares the two by style, glyph count and width.
    const auto shownBy = [&](bool critical) {
        texts().ReleaseAllDamageTextObject();
        // Lets the cooldown left by the previous call run out, as releasing the texts alone need
        // not reset it.
        player().wait(1);
        EXPECT_TRUE(Gamemanager::Damage_Collider(*target.HitZoneColl(), damage, target.position(), critical));
        EXPECT_TRUE(Gamemanager::Damage_Collider(*target.HitZoneColl(), damage, target.position(), critical));
        EXPECT_EQ(liveCount(), 1u) << critical;
        // A copy, because the live text is released before the comparison.
        const DamageTextObject shown = *texts().liveTexts().back();
        texts().ReleaseAllDamageTextObject();
        const std::string text = (critical ? "+" : "") + damage.Vexnum_change();
        texts().ShowDamageText(critical ? "critical" : "damage", text, target.position());
        const DamageTextObject& expected = *texts().liveTexts().back();
        EXPECT_EQ(shown.fontType, expected.fontType) << critical;
        EXPECT_EQ(shown.sprites.size(), expected.sprites.size()) << critical << ' ' << text;
        EXPECT_EQ(shown.width, expected.width) << critical << ' ' << text;
    };
    shownBy(false);
    shownBy(true);
    // Two calls with two hits each make 4 * 12,345 = 49,380. Hits whose text was held back still
    // take health, and a critical flag adds no damage at this level.
    EXPECT_EQ(static_cast<double>(target.enemy->Health_Max - target.enemy->Health_Now), 4 * 12'345.0);
}

// Texts of one place rest apart, each where it can be read, while the style has room for them.
TEST_F(DamageTextTest, TextsShownTogetherRestApart) {
    for (int fontType : {1, 2, 3}) {
        texts().ReleaseAllDamageTextObject();
        // The style has this many curve sets for its texts to follow, and so this much room for
        // texts shown at one place.
        const auto curveSets = style(fontType).node().allInChildren<DamageTextAnimationCurve>().size();
        ASSERT_GE(curveSets, 3u) << fontType;
        for (size_t i = 0; i < curveSets; ++i) texts().ShowDamageText(fontType, "+12.34k", Vec2(0));
        // Halfway through their time the texts have moved apart from the point they share at the
        // start.
        player().wait(style(fontType).duration / 2);
        const auto& live = texts().liveTexts();
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                // The placement's origin is the middle of the text's base line: a text 40 wide and
                // 10 high reaches from (-20, 0) to (20, 10) before it is placed.
                const auto area = [](const DamageTextObject& text) {
                    const Vec2 half(text.width / 2.f, 0);
                    return Rect{text.placement.point(-half),
                                text.placement.point(half + Vec2(0, text.height))};
                };
                EXPECT_TRUE(area(*live[i]).intersection(area(*live[j])).empty()) << fontType;
            }
    }
}

// Where a number could not be read it is not shown, and a reward ends the numbers that it covers.
TEST_F(DamageTextTest, BuriedTextsGo) {
    constexpr int money = 1, damage = 3;
    // Numbers may be covered only a little, while rewards are never dropped for being covered, so
    // each reward shown below counts.
    style(damage).maxCover = 0.3f;
    style(money).maxCover = std::numeric_limits<float>::infinity();
    const auto curveSets = style(damage).node().allInChildren<DamageTextAnimationCurve>().size();
    // Two more than there are curve sets: the surplus would lie on the others and does not stay
    // live.
    for (size_t i = 0; i < curveSets + 2; ++i) texts().ShowDamageText(damage, "12.34k", Vec2(0));
    EXPECT_EQ(liveCount(), curveSets);

    texts().ReleaseAllDamageTextObject();
    texts().ShowDamageText(damage, "12.34k", Vec2(0));
    // Far enough from the pile of rewards to outlast it. Six rewards and this one number make the
    // seven live texts.
    texts().ShowDamageText(damage, "5", Vec2(0, 40));
    for (int i = 0; i < 6; ++i) texts().ShowDamageText(money, "+99.99k", Vec2(0));
    ASSERT_EQ(liveCount(), 7u);
    EXPECT_EQ(
        std::ranges::count(texts().liveTexts(), damage, [](const auto& text) { return text->fontType; }), 1);
}

// A pack dying at once stacks no coin over another, yet a reward still shows over the numbers below it.
TEST_F(DamageTextTest, RewardsRestClearOfEachOtherButNotOfTheNumbers) {
    constexpr int money = 1, damage = 3;
    const auto place = [](const DamageTextObject& text) {
        const Vec2 half(text.width / 2.f, 0);
        return Rect{text.placement.point(-half), text.placement.point(half + Vec2(0, text.height))};
    };
    for (int i = 0; i < 10; ++i) texts().ShowDamageText(money, "+99.99k", Vec2(0));
    player().wait(style(money).duration / 2);
    const auto& live = texts().liveTexts();
    ASSERT_GE(live.size(), 2u);
    // Disjoint rectangles give an empty intersection, which must count as 0 before its sides are
    // multiplied, as two negative sides would make a positive area.
    const auto size = [](const Rect& rect) { return rect.empty() ? 0.f : rect.size().x * rect.size().y; };
    for (const auto& one : live) {
        for (const auto& other : live) {
            if (one == other) continue;
            // Each pair is met in both orders, so the shared area is at most half of the smaller
            // reward too.
            EXPECT_LE(size(place(*one).intersection(place(*other))), 0.5f * size(place(*one)));
        }
    }

    texts().ReleaseAllDamageTextObject();
    for (int i = 0; i < 6; ++i) texts().ShowDamageText(damage, "12.34k", Vec2(0));
    texts().ShowDamageText(money, "+99.99k", Vec2(0));
    EXPECT_EQ(std::ranges::count(texts().liveTexts(), money, [](const auto& text) { return text->fontType; }),
              1);
}

// A pile breaking at once under critical hits: where they rest, no two numbers or rewards share more than a
// fifth of the larger one, so that each one shown can be read.
TEST_F(DamageTextTest, InAStormOfHitsAndKillsEachTextShownRestsMostlyClear) {
    constexpr int money = 1, critical = 2;
    const auto place = [](const DamageTextObject& text) {
        const Vec2 half(text.width / 2.f, 0);
        return Rect{text.placement.point(-half), text.placement.point(half + Vec2(0, text.height))};
    };
    const auto size = [](const Rect& rect) { return rect.empty() ? 0.f : rect.size().x * rect.size().y; };
    const char* numbers[] = {"+467.78M", "+20.9M", "+963.08B", "+1.43T", "+0.42B", "+66.72M"};
    for (int i = 0; i < 24; ++i) {
        // Four columns at x = -6, -2, 2 and 6, and six rows 2.5 apart by integer division: the
        // last hit, i = 23, lands at (6, 12.5).
        const Vec2 at(static_cast<float>(i % 4) * 4 - 6, static_cast<float>(i / 4) * 2.5f);
        texts().ShowDamageText(critical, numbers[i % 6], at);
        if (i % 3 == 0) texts().ShowDamageText(money, "+45.66ab", at + Vec2(3, -2));
    }
    player().wait(style(critical).duration / 2);
    const auto& live = texts().liveTexts();
    // Without a few texts of both kinds left, the pair checks below would pass with nothing to
    // compare.
    ASSERT_GE(std::ranges::count(live, critical, [](const auto& text) { return text->fontType; }), 3);
    ASSERT_GE(std::ranges::count(live, money, [](const auto& text) { return text->fontType; }), 3);
    for (const auto& one : live)
        for (const auto& other : live) {
            // A reward draws over the numbers.
            if (one == other || other->fontType > one->fontType) continue;
            // A critical text as one and a reward as other does get here, so mixed pairs are
            // measured once and pairs of one kind twice.
            const float larger = std::max(size(place(*one)), size(place(*other)));
            EXPECT_LE(size(place(*one).intersection(place(*other))), 0.2f * larger + 1e-4f)
                << one->fontType << ' ' << other->fontType;
        }
}

TEST_F(DamageTextTest, GlyphsAreCentredWithTheirGapsAndStayOnTheScreen) {
    // Without an icon the sprites are the glyphs of the content alone.
    style(0).icon = {};
    style(0).spriteGap = 2;
    const DamageTextObject& text = show("111", {100, 0});
    const int advance = text.sprites.at(0).info->width + 2;
    EXPECT_GT(advance, 2);
    EXPECT_EQ(text.width, 3 * advance);
    // Offsets are left edges: with an advance of 10 the three glyphs start at -15, -5 and 5 in a
    // width of 30.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(text.sprites.at(i).offset.x, (i - 1.5) * advance);
    player().wait(0.1);
    EXPECT_LT(text.placement.point(Vec2(text.width / 2, 0)).x, Camera::main()->worldRect().max.x);
    // The second character takes three bytes in UTF-8 but must give one sprite.
    EXPECT_EQ(show("3만").sprites.size(), 2u);
}

TEST_F(DamageTextTest, TextsHoldStillWhileTimeDoesAndHidingEndsThem) {
    const DamageTextObject& text = show("7");
    player().wait(0.1);
    const Vec2 place = text.placement.origin;
    EXPECT_NE(place, Vec2(0));
    Time::setScale(0);
    player().wait(3);
    ASSERT_EQ(liveCount(), 1u);
    EXPECT_EQ(text.placement.origin, place);

    texts().HideAllDamageText(true);
    // Asked for while texts are hidden, so it must not stay live or turn the mesh back on.
    texts().ShowDamageText(0, "8", Vec2(0));
    player().frame();
    EXPECT_EQ(liveCount(), 0u);
    EXPECT_FALSE(mesh(0).enabled());
    texts().HideAllDamageText(false);
    show("9");
    EXPECT_TRUE(mesh(0).enabled());
}

TEST_F(DamageTextTest, ACrowdIsOneBatchAndAllocatesNothingTheSecondTime) {
    const auto showCrowd = [] {
        texts().ReleaseAllDamageTextObject();
        // Shown directly, the texts skip the cooldown per cell, so all 300 can share one place.
        for (int i = 0; i < 300; ++i) show("12.34k");
    };
    // Two rounds let storage grow to its full size before the allocations of the third are
    // counted.
    showCrowd();
    showCrowd();
    const long allocations = allocationCount();
    showCrowd();
    EXPECT_EQ(allocationCount(), allocations);
    // Six glyphs in "12.34k" times 300 texts.
    EXPECT_EQ(mesh(0).SpriteNumb(), 1800);
    EXPECT_GT(mesh(0).order, mesh(1).order);

    // A painter of its own counts the batches of this mesh and nothing else.
    Painter painter;
    painter.begin({540, 960});
    painter.setView(Camera::main()->worldRect());
    mesh(0).draw(painter);
    EXPECT_EQ(painter.batchCount(), 1);
}

} // namespace
} // namespace qv
