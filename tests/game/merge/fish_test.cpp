/*
 * Plays the fish popup through taps, drags and raw pointer events, then checks the stock, the
 * texts on show and the counters behind them. Stock is written as one number per place, with -1
 * for an empty one, and empty places at the end may be left out. Unlike equal fish below the top
 * grade, two of grade 12 stay separate, and a fish dropped on another grade pushes it to a free
 * place.
 */
#include "collection_test.h"
#include "game/fish/fish_system.h"
#include "game/fish/popup_fish.h"

namespace qv {
namespace {

class Fish : public CollectionTest {
protected:
    // The limits are set after boot and before the popup opens, so the popup starts with five free
    // draws, three of them without an ad.
    void openWith(const std::string& stock) {
        boot();
        fish().balance.FreeGacha_MaxCount = 5;
        fish().balance.FreeGacha_NoAdCount = 3;
        play("stock fish " + stock);
        open<PopupFish>();
    }
    static FishSystem& fish() { return GameRoot::Instance().fishSystem(); }
};

TEST_F(Fish, MergeDisplaceAndStayInTheTank) {
    openWith("4 4 1 -1 -1 12 12");
    drag("Card_0", "Card_1");
    play("expect-stock fish -1 5 1 -1 -1 12 12");
    // The 12 takes place 2 and the 1 that was there moves next door to place 3.
    drag("Card_6", "Card_2");
    play("expect-stock fish -1 5 12 1 -1 12");
    // Two 12s do not merge. Both stay in the tank, now in places 5 and 6, without the notice that
    // guns and pets give.
    play("drag Card_2 Card_5\nwait 0.5\nexpect-no highest grade\nexpect-no Fish Details");
    play("expect-stock fish -1 5 -1 1 -1 12 12");

    // The pointer leaves the tank but the card stops at its lower edge, give or take 0.1. Let go
    // there, the fish lands in place 19.
    const Vec2 outside = centerOf("DrawInfo");
    Pointer::press(centerOf("Card_1"));
    Pointer::move(outside);
    EXPECT_GE(player().visible("Card_1").worldRect().min.y + 0.1f,
              player().visible("Tank").worldRect().min.y);
    Pointer::release(outside);
    EXPECT_EQ(FishSystem::Inventory()[19], 5);
}

TEST_F(Fish, TheChanceIsShownWithoutFloatNoise) {
    openWith("4 3");
    // Hundredths are whole numbers and add up exactly: 70 and 5 make 75, shown as 0.75%. Sums of
    // the float values could show stray digits.
    fish().Fish_info_list[4] = {.CriPer = 70 * 0.01f, .criHundredths = 70};
    fish().Fish_info_list[3] = {.CriPer = 5 * 0.01f, .criHundredths = 5};
    // The table was changed behind the popup's back, so the totals have to be worked out again.
    fish().AfterInventoryChanged();
    play("expect 0.75%\ntap Card_0\nexpect +0.7%");
}

TEST_F(Fish, OnlyAClickOpensTheDetails) {
    openWith("4");
    const Vec2 fishAt = centerOf("Card_0");
    Pointer::press(fishAt);
    Pointer::cancel();
    Pointer::press(fishAt);
    // The pointer goes 40 away and is released where it was pressed, so comparing only the two end
    // points would take this for a click.
    Pointer::move(fishAt + Vec2(40, 0));
    Pointer::release(fishAt);
    play("wait 0.5\nexpect-no Fish Details\ntap Card_0\nexpect Fish Details");
}

TEST_F(Fish, TheOddsOnShowAreTheOnesRolled) {
    openWith("");
    play("tap DrawInfo\nwait 0.5");
    // Premium odds start one grade higher: step 0 is Chance0 in the free row and Chance1 in the
    // premium row.
    for (int step = 0; step < std::ssize(fish().GachaChances); ++step)
        for (const auto& [row, base] : {std::pair{"FreeOdds", 0}, {"PremiumOdds", 1}})
            EXPECT_EQ(textOf(fmt::format("{}/Chance{}/Percent", row, base + step)),
                      fmt::format("{}%", fish().GachaChances[step]));
    // No grade that a draw cannot give is on show either.
    const int steps = static_cast<int>(std::ssize(fish().GachaChances));
    EXPECT_EQ(player().findVisible(fmt::format("FreeOdds/Chance{}", steps)), nullptr);
    EXPECT_EQ(player().findVisible(fmt::format("PremiumOdds/Chance{}", steps + 1)), nullptr);
}

TEST_F(Fish, FreeDrawsRunOutUntilTheNextDay) {
    openWith("");
    play("expect x5\ntap DrawFree\ntap DrawFree\ntap DrawFree\nexpect x2");
    EXPECT_FALSE(fish().ShouldAlert_return());
    // The fourth draw gives nothing until its ad has been watched, so the count stays at 3 here.
    play("tap DrawFree");
    EXPECT_EQ(fish().FishCount(), 3);
    watchAd();
    play("expect x1");
    play("back\nwait 1");
    // The reward arrives while the popup is closed and must still add the fifth fish and use up
    // the last draw.
    PopupFish::FreeGacha_RewardGet();
    open<PopupFish>();
    play("expect x0\ntap DrawFree\nexpect No free catches");
    EXPECT_EQ(fish().FishCount(), 5);
    play("away 86400\nwait 2");
    EXPECT_EQ(FishSystem::FreeGachaCount(), 0);
}

TEST_F(Fish, APaidFishIsInTheTankBeforeItsGemsAreSpent) {
    openWith("");
    // One gem short of two draws, so the second tap must neither charge nor give a fish.
    CurrencySystem::setDia(2 * FishSystem::PremiumGachaCost() - 1);
    int countWhenCharged = 0;
    // Notes how many fish there are at the moment the gems change. A count of 1 shows that the
    // fish was added first.
    const Subscription watch =
        CurrencySystem::DiaRx.subscribe([&](int) { countWhenCharged = fish().FishCount(); });
    play("tap DrawPremium\ntap DrawPremium");
    EXPECT_EQ(countWhenCharged, 1);
    EXPECT_EQ(fish().FishCount(), 1);
    EXPECT_EQ(CurrencySystem::Dia(), FishSystem::PremiumGachaCost() - 1);
    EXPECT_EQ(FishSystem::FreeGachaCount(), 0);
}

TEST_F(Fish, ARollStaysInTheTableAndEveryMergeGains) {
    boot();
    // A merge uses up two fish, so each grade must give at least twice the bonus of the one below.
    for (int grade = 1; grade <= FishSystem::MAX_GRADE(); ++grade)
        for (auto bonus : {&Fish_Info::Damage, &Fish_Info::CriVal, &Fish_Info::criHundredths})
            EXPECT_GE(fish().infoOf(grade)->*bonus, 2 * fish().infoOf(grade - 1)->*bonus) << grade;

    fish().GachaChances.assign(30, 0);
    EXPECT_EQ(fish().RollGrade(1), 1);
    // The only chance now sits 29 steps above the base grade of 1, yet the roll must end at
    // MAX_GRADE.
    fish().GachaChances.back() = 100;
    EXPECT_EQ(fish().RollGrade(1), FishSystem::MAX_GRADE());
}

} // namespace
} // namespace qv
