/*
 * Checks the display text of percentages: below 1000 percent the number keeps its sign, and from
 * 1000 on it becomes a factor with an empty sign.
 */
#include "game/economy/percent_text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PercentText, TurnsIntoAFactorFromAThousandPercentOn) {
    struct Case {
        const char* percent;
        const char *number, *sign, *bonus;
    } cases[] = {
        {"0", "0", "%", "+0%"},        {"100", "100", "%", "+100%"},           {"999", "999", "%", "+999%"},
        {"1000", "x10", "", "x11"},    {"13000000", "x130k", "", "x130k"},     {"1090", "x10.9", "", "x11.9"},
        {"96660", "x966", "", "x967"}, {"1.5e40", "x1.5e+38", "", "x1.5e+38"},
    };
    // 96660 percent is 966.6 times, cut to x966; the bonus adds the base 1, so it reads x967.
    for (const Case& one : cases) {
        const PercentText text = percentText(Vexnum::Parse(one.percent));
        EXPECT_EQ(text.number, one.number) << one.percent;
        EXPECT_EQ(text.sign, one.sign) << one.percent;
        EXPECT_EQ(bonusText(Vexnum::Parse(one.percent)), one.bonus) << one.percent;
    }
}

} // namespace
} // namespace qv
