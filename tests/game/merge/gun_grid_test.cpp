/*
 * Drives the gun popup and the screens around it: the grid with its merges, the draw, the odds,
 * the ad gun, the reveal of a new gun, the book and the warnings about an unarmed cat. Unlike
 * fish, guns merge by grade and not by number, so two different guns of one grade can become a
 * random gun of the next. Tests therefore read the merged gun back from the owned list before they
 * name it in an expectation.
 */
#include "collection_test.h"
#include "engine/ui/pointer.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_gun.h"
#include "game/guns/popup_gun_collection.h"
#include "game/guns/popup_new_gun.h"
#include "game/lobby/page_main.h"
#include "game/squad/unit.h"
#include "game/tables/gun_tables.h"

namespace qv {
namespace {

class GunGrid : public CollectionTest {
protected:
    void openWith(const std::string& stock) {
        boot();
        play("stock guns " + stock);
        open<PopupGun>();
    }
    static GunSystem& guns() { return GameRoot::Instance().gunSystem(); }
};

TEST_F(GunGrid, MergesExchangesAndMoves) {
    // Here 0 and 1 share the lowest grade, 10 is of a higher one, and 60 and 61 are of the
    // highest.
    openWith("0 1 10 -1 -1 60 61");
    // Guns of different grades trade places, so 10 and 0 swap.
    drag("Card_2", "Card_0");
    play("expect-stock guns 10 1 0 -1 -1 60 61");
    drag("Card_1", "Slot4");
    play("expect-stock guns 10 -1 0 -1 1 60 61");

    // Uses the player's own drag, because the fixture's waits 2.6 afterwards and the notice might
    // be gone by then.
    player().drag("Card_5", "Card_6");
    play("expect highest grade\nexpect-stock guns 10 -1 0 -1 1 60 61");
    player().wait(3);

    player().drag("Card_2", "Card_4");
    // Which gun comes out is left to chance, so only its grade, its entry in the collection and
    // its name on screen are checked.
    const int merged = guns().Owned_Gun_list()[4];
    EXPECT_EQ(GunSystem::GradeOf(merged), 1);
    EXPECT_TRUE(guns().Gun_Collect()[merged]);
    play(fmt::format("expect-stock guns 10 -1 -1 -1 {} 60 61", merged));
    player().expect(GunSystem::gunName(merged));
}

TEST_F(GunGrid, DrawChargesOnlyForAGunThatArrives) {
    openWith("0");
    // One draw costs 100. 199 pays for one and leaves 99, so the second tap gives nothing and
    // place 2 stays the first empty one.
    CurrencySystem::setDia(199);
    play("tap Draw\nwait 3\ntap Draw");
    EXPECT_EQ(CurrencySystem::Dia(), 99);
    EXPECT_EQ(guns().FindFirstEmptyOwned(), 2);

    // With every place taken, a draw must leave the gems alone even though they would suffice.
    std::ranges::fill(guns().Owned_Gun_list(), 0);
    CurrencySystem::setDia(100);
    play("tap Draw");
    EXPECT_EQ(CurrencySystem::Dia(), 100);
}

TEST_F(GunGrid, TheOddsOnShowNameEveryGunOfTheFirstGrade) {
    openWith("0");
    play("tap DrawInfo\nwait 0.5");
    std::vector<int> drawable;
    for (int gun = 0; gun < GunSystem::GunCount(); ++gun)
        if (GunSystem::GradeOf(gun) == 0) drawable.push_back(gun);
    // The division is between whole numbers: five guns of the first grade would each show 20%.
    for (int gun : drawable)
        EXPECT_EQ(textOf(fmt::format("Chance{}/Percent", gun)), fmt::format("{}%", 100 / drawable.size()));
}

TEST_F(GunGrid, TheAdGunSwapsWithItsGradeAndItsExpiryCancelsADrag) {
    openWith("0 10");
    ASSERT_TRUE(guns().Cheat_GiveAdGun(2, 1));
    const int offered = guns().AD_Gun_Num();
    // Minutes run on past the hour: 3700 seconds are 61 times 60 plus 40, shown as 61:40.
    guns().Cheat_SetAdGunRemain(3700);
    play("expect 61:40\nexpect 61:39");
    // The ad gun in place 2 shares its grade with the 10, but the two swap instead of merging.
    drag("Card_1", "Card_2");
    EXPECT_EQ(guns().AD_Gun_SlotIndex(), 1);
    drag("Card_1", "Slot3");
    EXPECT_EQ(guns().AD_Gun_SlotIndex(), 3);
    play(fmt::format("expect-stock guns 0 -1 10 {}", offered));

    const Vec2 target = centerOf("Card_3");
    Pointer::press(centerOf("Card_0"));
    Pointer::move(target);
    // The ad gun is the drop target and vanishes in mid-drag. Place 3 is then empty, yet the
    // release must not move the held gun there or open its details. The card goes back to its own
    // slot.
    guns().AdRewardGun_Expire();
    Pointer::release(target);
    play("expect-stock guns 0 -1 10\nwait 0.5\nexpect-no Gun Details");
    EXPECT_EQ(centerOf("Card_0"), centerOf("Slot0"));
}

TEST_F(GunGrid, AMergeOffersAnAdGunThatAnAdPaysFor) {
    openWith("5 6");
    drag("Card_1", "Card_0");
    const int offered = guns().AD_Gun_Num();
    // The offer appears in the place that the merge has just emptied.
    ASSERT_EQ(guns().AD_Gun_SlotIndex(), 1);
    play("tap Card_1");
    watchAd();
    EXPECT_FALSE(guns().Has_AdRewardGun());
    EXPECT_TRUE(player().shows(GunSystem::gunName(offered)));
    player().wait(2);
    // The paid-for gun of grade 2 brings in the step-up offer's introduction.
    play("tap PopupStepUp/Dim");
    player().wait(1);
    // The paid-for gun is now an ordinary one: it merges with the gun of grade 2 in place 0, which
    // the ad gun of the test above would not do.
    drag("Card_1", "Card_0");
    EXPECT_EQ(GunSystem::GradeOf(guns().Owned_Gun_list()[0]), 3);
}

TEST_F(GunGrid, ASecondNewGunRestartsTheReveal) {
    openWith("0");
    PopupNewGun::Show(5);
    player().wait(1.5);
    PopupNewGun::Show(6);
    // By now 3 seconds have passed since the first Show but only 1.5 since the second. The popup
    // is still open here and closes by itself within another second.
    player().wait(1.5);
    EXPECT_TRUE(player().shows(GunSystem::gunName(6)));
    player().wait(1);
    EXPECT_FALSE(ui().isOpen<PopupNewGun>());
    // Gun 6 has already been revealed, so showing it again opens nothing.
    PopupNewGun::Show(6);
    EXPECT_FALSE(ui().isOpen<PopupNewGun>());
}

TEST_F(GunGrid, ACardAimedAtOneOfItsGradeSaysThatTheTypeIsLeftToChance) {
    openWith("0 -1 0 12");
    const Vec2 from = centerOf("Card_0"), to = centerOf("Card_2");
    Pointer::press(from);
    // Moves in ten small steps with a frame before each, as a hand would, so the card is dragged
    // across the grid and does not jump.
    for (int step = 1; step <= 10; ++step) {
        player().frame();
        Pointer::move(lerp(from, to, static_cast<float>(step) / 10));
    }
    player().wait(0.3);
    EXPECT_TRUE(player().shows("Random type"));
    // Card_3 is of another grade, so a drop there would swap and the hint must go.
    Pointer::move(centerOf("Card_3"));
    player().wait(0.3);
    EXPECT_FALSE(player().shows("Random type"));
    Pointer::release(centerOf("Card_3"));
    player().wait(1);
}

TEST_F(GunGrid, TheBookPutsEachGradeInAColumnAndEachTypeInARow) {
    openWith("0");
    open<PopupGunCollection>();
    const GunInfo& table = *GunInfo::Resolve();
    std::map<int, float> rowOfType;
    std::map<int, float> columnOfGrade;
    for (int gun = 0; gun < GunSystem::GunCount(); ++gun) {
        const Vec2 at = player().findVisible(fmt::format("Entry{}", gun))
                            ? centerOf(fmt::format("Entry{}", gun))
                            : Vec2(NAN);
        if (std::isnan(at.x)) continue; // scrolled out of view
        // try_emplace keeps the first height seen for a type and returns it, so that gun sets the
        // row and later ones of its type must match it. Columns work the same way for grades.
        const float row = rowOfType.try_emplace(table.GetData(gun)->gun_type, at.y).first->second;
        const float column = columnOfGrade.try_emplace(GunSystem::GradeOf(gun), at.x).first->second;
        EXPECT_FLOAT_EQ(at.y, row) << gun;
        EXPECT_FLOAT_EQ(at.x, column) << gun;
    }
    // Each grade lacks two of the seven types, so rows only line up if those cells are left empty.
    EXPECT_GE(rowOfType.size(), 7u);
    // Two are enough, as further columns may be scrolled out of view.
    EXPECT_GE(columnOfGrade.size(), 2u);
}

TEST_F(GunGrid, AnUnarmedCatIsCalledOutInTheGridOnTheGunButtonAndOnTheRoad) {
    openWith("0 0");
    // Reads the four warnings together, so a screen that disagrees with the others fails the
    // comparison.
    const auto calledOut = [&] {
        return std::array{player().shows("Put a gun here"), player().shows("A cat has no gun"),
                          PageMain::find()->node().find("Guns/NoGun")->activeSelf(),
                          Unit::Alive.at(0)->node().find("Unarmed_Marker")->activeSelf()};
    };
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(calledOut(), (std::array{false, false, false, false}));

    // The equipped gun merged into the spare's slot leaves the only cat without one.
    drag("Card_0", "Card_1");
    play("wait 1");
    const int merged = guns().Owned_Gun_list()[1];
    ASSERT_EQ(guns().Owned_Gun_list()[0], -1);
    EXPECT_EQ(calledOut(), (std::array{true, true, true, true}));

    drag("Card_1", "Slot0");
    play(fmt::format("wait 1\nexpect-stock guns {} -1", merged));
    EXPECT_EQ(calledOut(), (std::array{false, false, false, false}));
}

} // namespace
} // namespace qv
