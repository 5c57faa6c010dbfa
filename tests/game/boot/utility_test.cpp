/*
 * Pins down the helpers for texts, random picks, geometry, colours, dates, queues, ticking, timed
 * windows and configuration by comparing them with worked values. Most tests call static functions
 * on fixed input, while the queue, the tick handler and the subject are also changed from inside
 * or between their own callbacks. The timed window reads the fixture's clock, which a test moves
 * by hand. Logged errors gather in the fixture's list, where a test can inspect them and take them
 * out.
 */
#include "game/boot/action_system.h"
#include "game/boot/build_info.h"
#include "game/boot/config_assets.h"
#include "game/boot/project_utility.h"
#include "game/boot/time_system.h"
#include "game/boot/utility/callback_subject.h"
#include "game/boot/utility/colors.h"
#include "game/boot/utility/extensions.h"
#include "game/boot/utility/ks_log.h"
#include "game/boot/utility/ks_utility.h"
#include "game/boot/utility/pooled_collections.h"
#include "game/boot/utility/tick_handler.h"
#include "game/boot/utility/timed_event_handler.h"
#include "game/tables/tables.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using UtilityTest = EngineTest;

TEST_F(UtilityTest, TimeTexts) {
    using namespace ProjectUtility;
    Tables::Create();
    // The last column is 86525 seconds: 86400 for a day, then 2 minutes and 5 seconds. The long
    // colon form switches to days, hours and minutes once a day is reached, giving 01:00:02, while
    // the short one drops the day and gives 00:02:05. The remaining-time row swaps zero for -5 to
    // show that a negative span reads as zero.
    const struct {
        std::string (*format)(int);
        const char *zero, *minutes, *days;
    } cases[] = {
        {GetTimeStringFormattingShort, "0s", "2m", "1d 2m"},
        {GetTimeStringFormattingOneDigit, "0s", "2m", "1d"},
        {GetTimeStringFormattingTwoDigit, "0m 0s", "2m 0s", "1d 0h"},
        {GetTimeStringFormattingLong, "0s", "2m 0s", "1d 0h 2m 5s"},
        {GetTimeStringFormmatingLongExceptEmpty, "0s", "2m", "1d 2m 5s"},
        {GetTimeStringFormattingLongColons, "00:00:00", "00:02:00", "01:00:02"},
        {GetTimeStringFormattingShortColons, "00:00", "02:00", "00:02:05"},
        {[](int s) { return GetRemainTimeString(TimeSpan::fromSeconds(s ? s : -5)); }, "0h 00m 00s",
         "0h 02m 00s", "1d 0h 02m 05s"},
        {[](int s) { return GetRemainTimeStringHud(TimeSpan::fromSeconds(s)); }, "0m 00s", "2m 00s", "1D 0H"},
    };
    for (const auto& row : cases)
        EXPECT_THAT((std::array{row.format(0), row.format(120), row.format(86525)}),
                    ElementsAre(row.zero, row.minutes, row.days));
}

TEST_F(UtilityTest, MoneyTexts) {
    // Digits are cut, not rounded: 999.9 gives 999, and 1234567 / 1000 = 1234.567 gives 1,234.5k.
    // Passing a million is not enough to change the unit to m.
    const std::pair<double, const char*> plain[] = {
        {999.9, "999"}, {1000, "1k"}, {1234567, "1,234.5k"}, {123456789, "123.4m"}};
    for (const auto& [value, text] : plain) EXPECT_EQ(ProjectUtility::CalculateMoneyToString(value), text);

    // Each suffix stands for another factor of 1000. Steps 1 to 26 are a to z, so 1.2e79 is 12
    // times 1000^26. Step 27 is aa and step 702 is zz, at 1e2106. Step 703 starts Aa, and after
    // its 676 pairs step 1379 starts AA, at 1e4137.
    const std::pair<const char*, const char*> letters[] = {
        {"0", "0"},      {"999", "999"},    {"1234", "1.23a"}, {"1050000", "1.05b"}, {"1.2e79", "12z"},
        {"1e81", "1aa"}, {"1e2106", "1zz"}, {"1e2109", "1Aa"}, {"1e4137", "1AA"}};
    for (const auto& [value, text] : letters)
        EXPECT_EQ(KsUtility::CalculateMoneyToString(Vexnum::Parse(value)), text);
    EXPECT_EQ(KsUtility::CalculateMoneyToShortString(1050), "1a");
}

TEST_F(UtilityTest, RandomPicksSkipZeroWeightsAndNeverRepeat) {
    int hits[4]{};
    // Two equal weights should get about 100 of the 200 draws each. The bound of 60 leaves wide
    // room for chance, while the zero weights must get none.
    for (int draw = 0; draw < 200; ++draw) ++hits[ProjectUtility::GetWeightedRandomIndex({0, 1, 0, 1})];
    EXPECT_THAT(hits, ElementsAre(0, testing::Gt(60), 0, testing::Gt(60)));
    // With no positive weight to choose from, the pick falls back to index 0.
    EXPECT_EQ(ProjectUtility::GetWeightedRandomIndex({0, 0}), 0);
    EXPECT_THAT(KsUtility::GetRandListExceptDuplication(1, 3, 9), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THROW(EnumerableExtensions::PickRandom(std::vector<int>()), Error);
}

TEST_F(UtilityTest, GeometryAndColors) {
    // The points define endless lines, not segments: y = x and y = 4 - x meet at (2, 2), beyond
    // both pairs of points. Parallel lines give (10000, 10000) in place of a crossing.
    EXPECT_EQ(KsUtility::CrossCheck2DVector({0, 0}, {1, 1}, {0, 4}, {1, 3}), Vec2(2));
    EXPECT_EQ(KsUtility::CrossCheck2DVector({0, 0}, {1, 1}, {0, 1}, {1, 2}), Vec2(10000));
    EXPECT_NEAR(KsUtility::GetAngle({0, 0}, {1, 0}), 270, 1e-3);
    EXPECT_EQ(Extensions::Rotate90({1, 0}, 1), Vec2(0, -1));

    const Color red{1, 0, 0}, blue{0, 0, 1}, teal = Color::rgb(0x208a90);
    // Hue takes the shorter arc: red at 360 and blue at 240 meet at 300, magenta, where r + b - g
    // is 2. The long way round would end at green and give -1.
    const Color magenta = ProjectUtility::BlendHSL(red, blue, 0.5f);
    EXPECT_NEAR(magenta.r + magenta.b - magenta.g, 2, 1e-4);
    EXPECT_NEAR(ProjectUtility::RGBToOKLab(red).x, 0.628, 1e-3);
    // A full blend must return the second colour, so this checks the conversion to OKLab and back.
    const Color error = ProjectUtility::BlendOKLab(red, teal, 1) - teal;
    EXPECT_LT(std::abs(error.r) + std::abs(error.g) + std::abs(error.b), 1e-3);
}

TEST_F(UtilityTest, DateParsersGiveTheZeroDateOnFailure) {
    EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString("3/1/2026 12:05:07 AM"),
              DateTime::of(2026, 3, 1, 0, 5, 7));
    EXPECT_EQ(TimeSystem::GetConvertInvariantTimeFromString("01.03.2026 14", "dd.MM.yyyy HH"),
              DateTime::of(2026, 3, 1, 14));
    // In turn: a day that February lacks, a missing year, an hour too large for PM, and an empty
    // text.
    for (const char* text : {"2/30/2026", "3/1", "3/1/2026 13:00 PM", ""})
        EXPECT_TRUE(TimeSystem::GetConvertUSTimeFromString(text).isNever()) << text;
    EXPECT_TRUE(TimeSystem::GetConvertInvariantTimeFromString("01-03", "dd.MM").isNever());
}

TEST_F(UtilityTest, NextActionRemovesTheCallbackThatRan) {
    // The running callback is removed by identity, not by position. The first call runs a, which
    // puts b next; removing the wrong entry would lose b or repeat a. The third callback empties
    // the queue under itself, and the fourth call finds nothing to run.
    ActionSystem actions;
    std::string ran;
    actions.Append([&] {
        ran += "a";
        actions.InsertNext([&] { ran += "b"; });
    });
    actions.Append([&] {
        actions.ClearActions();
        ran += "c";
    });
    for (int i = 0; i < 4; ++i) actions.NextAction();
    EXPECT_EQ(ran, "abc");
}

struct Ticked : ITickObject {
    void Tick(float deltaTime) override {
        times.push_back(deltaTime);
        if (action) action();
    }

    std::vector<float> times;
    // Runs inside Tick, so that a test can change the handler in the middle of its round.
    Callback action;
};

TEST_F(UtilityTest, TickHandlerGivesEachChildTheTimeSinceItsTurn) {
    // Two children are served per call, and each gets the time summed since its last turn. The
    // calls bring 1, 2, 4, 8 and 16. Child 0 gets 1, then 2 + 4 = 6; children 2 and 3 first get 1
    // + 2 = 3; child 4 gets 1 + 2 + 4 = 7. Child 2 then gets 4 + 8 = 12 and clears the handler, so
    // child 3 misses that turn and 16 reaches nobody. The nested call with 100 must add nothing to
    // these sums.
    TickHandler handler;
    handler.maxTicksPerTick = 2;
    Ticked children[5];
    for (Ticked& child : children) handler.AddChild(child);
    children[1].action = [&] {
        handler.RemoveChild(children[1]);
        handler.Tick(100);
    };
    children[2].action = [&] {
        if (children[2].times.size() == 2) handler.Clear();
    };
    for (float time : {1, 2, 4, 8, 16}) handler.Tick(time);

    EXPECT_THAT(children[0].times, ElementsAre(1, 6));
    EXPECT_THAT(children[1].times, ElementsAre(1));
    EXPECT_THAT(children[2].times, ElementsAre(3, 12));
    EXPECT_THAT(children[3].times, ElementsAre(3));
    EXPECT_THAT(children[4].times, ElementsAre(7));
}

TEST_F(UtilityTest, TimedWindowsEndAtTheirResetHour) {
    using Handler = TimedEventHandler;
    EXPECT_EQ(Handler::GetNextDateTimeWithHour(DateTime::of(2026, 1, 1, 4, 59), 5),
              DateTime::of(2026, 1, 1, 5));
    // The result lies strictly after the input: at exactly 05:00 the next reset is a day later.
    EXPECT_EQ(Handler::GetNextDateTimeWithHour(DateTime::of(2026, 1, 1, 5), 5), DateTime::of(2026, 1, 2, 5));
    // Day 31 is held to the length of the month, so February ends on the 28th. Starting from that
    // day gives the end of March.
    EXPECT_EQ(Handler::GetNextFixedDateTimeWithDayOfMonth(DateTime::of(2026, 2, 27), 31, 3),
              DateTime::of(2026, 2, 28, 3));
    EXPECT_EQ(Handler::GetNextFixedDateTimeWithDayOfMonth(DateTime::of(2026, 2, 28), 31, 3),
              DateTime::of(2026, 3, 31, 3));

    // The clock starts on Thursday, 1 January 1970.
    Handler weekly = Handler::MakeFixedDayOfWeekHandler(DateTime::of(2030, 1, 1), DayOfWeek::Monday, 5);
    EXPECT_EQ(weekly.endTime(), DateTime::of(1970, 1, 5, 5));
    EXPECT_EQ(weekly.state(), Handler::State::InProgress);
    // Twenty days lead to 21 January, past the Mondays of the 5th, 12th and 19th, hence three
    // intervals. The handler keeps its first end time, so its state is Finished.
    clock.advance(20 * 86400);
    EXPECT_EQ(weekly.GetCompletedIntervalCountSinceLastStart(clock.localNow()), 3);
    EXPECT_EQ(weekly.state(), Handler::State::Finished);
}

TEST_F(UtilityTest, SubjectsAndBorrowedCollections) {
    CallbackSubject<int> subject;
    int once = 0, always = 0;
    subject.SubscribeOnce([&](int value) { once += value; });
    subject.Subscribe([&](int value) { always += value; });
    subject.Invoke(1);
    subject.Invoke(2);
    subject.Clear();
    subject.Invoke(4);
    EXPECT_EQ(std::pair(once, always), std::pair(1, 3));

    // The temporary gives its list back at the end of this statement. The next borrower gets it
    // emptied but with its capacity kept.
    PooledList<int>::Get().list->resize(100);
    const auto borrowed = PooledList<int>::Get();
    EXPECT_TRUE(borrowed.list->empty());
    EXPECT_GE(borrowed.list->capacity(), 100u);
}

TEST_F(UtilityTest, BuildInfoToleratesABrokenAsset) {
    EXPECT_TRUE(BuildInfo::Get("VersionCode"));
    // A null document or a null Values counts as empty and logs nothing, whereas cut-off JSON also
    // gives an empty result but logs one error.
    EXPECT_TRUE(BuildInfo::parse("null").Values.empty() &&
                BuildInfo::parse("{\"Values\": null}").Values.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(BuildInfo::parse("{\"Values\": [").Values.empty());
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("[BuildInfo] Failed to parse JSON: ")));
}

TEST_F(UtilityTest, ARepeatedColorKeyEndsTheLoadAndKeepsWhatCameBefore) {
    const auto create = [](const char* xml) { Config::Create(ConfigElement::parse(xml, "c.xml")); };
    EXPECT_THAT([&] { create("<Config>\n<TextColor colour='#f00'/></Config>"); },
                testing::ThrowsMessage<Error>(HasSubstr("c.xml:2: unknown field 'colour'")));
    EXPECT_THROW(
        create("<Config><TextColor key_string='a' color='#f00'/><EventTextColor key_string='a'/></Config>"),
        Error);
    // The first element was stored before the repeated key threw, and it stays. Image colours are
    // looked up apart from text colours, so the same key gives the default there.
    EXPECT_EQ(Config::Instance()->GetTextColor("a"), Color::rgb(0xff0000));
    EXPECT_EQ(Config::Instance()->GetImageColor("a"), Color());
}

} // namespace
} // namespace qv
